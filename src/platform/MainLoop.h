#pragma once
// The frame loop belongs to the platform: a desktop window paces it itself, a browser calls it from the page's
// animation frame (a loop that never returns would freeze the page).
#include <functional>

namespace MainLoop {

// Calls `iterate` once a frame until it returns false, then `finished` once. On the desktop this returns after
// `finished`; in the browser it returns to the page at once and the page goes on calling.
void Run(std::function<bool()> iterate, std::function<void()> finished = {});

// Whether Run comes back only when the game is over (the desktop) or at once (the browser).
bool ReturnsWhenDone();

// A moment of the launch worth timing ("first frame", "first scene"): logged with the time since the program
// started; in the browser, since the page was navigated to, and kept for the page's scripts.
void Milestone(const char* what, int millisecondsSinceLaunch);

}  // namespace MainLoop
