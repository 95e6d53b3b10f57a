#pragma once
// The shape every platform drives the game in. The game never owns a blocking loop: a desktop window loops
// itself, a headless run loops as fast as its script goes, a browser calls Iterate from its animation frame and
// a phone from its activity's thread. Between turns the platform hands over what happened to the app as a whole
// (going to the background, losing focus); window input goes to Input as before.
#include <limits>
#include <string>

// What the platform says about the app as a whole. Each "away" event has its "back" event; the game holds while
// any of them is away.
enum class AppEvent {
    WillEnterBackground,  // a phone or a browser tab hides the app; it may be killed without another word
    DidEnterForeground,
    FocusLost,  // the window no longer takes the keyboard (another window in front)
    FocusGained,
    Minimised,
    Restored,
    Exposed,  // the window's contents were lost or uncovered: the next turn must draw
    Terminating,  // the system ends the app: last chance to write
};

const char* AppEventName(AppEvent e);
// "background", "foreground", "focus-lost", "focus-gained", "minimised", "restored", "exposed", "terminating";
// false for any other word.
bool AppEventFromName(const std::string& name, AppEvent& out);

// The game as the platform's loop sees it.
class LoopClient {
public:
    static constexpr double kNoTimer = std::numeric_limits<double>::infinity();

    virtual ~LoopClient() = default;
    // One turn: a frame of the game (or, in a script run, one line of the script). `nowSeconds` is the
    // platform's clock. False once the app is done; then Quit gives the exit status.
    virtual bool Iterate(double nowSeconds) = 0;
    virtual void Event(AppEvent e) = 0;
    // How long the platform may sleep before the next turn when no event arrives: 0 to go on at the next
    // frame, kNoTimer when only an event can change anything.
    virtual double IdleSeconds() const { return 0; }
    // Called once, after the last turn.
    virtual int Quit() = 0;
};

// Drives a client from its first turn to Quit and returns the exit status.
class MainLoop {
public:
    virtual ~MainLoop() = default;
    virtual int Run(LoopClient& client) = 0;
};

// No window, no events, no pacing: turns follow each other as fast as they go (tests, automation).
class HeadlessLoop : public MainLoop {
public:
    int Run(LoopClient& client) override;
};

// A moment of the launch worth timing ("first frame", "first scene"): logged with the time since the program
// started; in a browser also since the page was opened, and kept for the page's scripts.
void LaunchMilestone(const char* what, int millisecondsSinceLaunch);
