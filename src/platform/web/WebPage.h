#pragma once
// The browser page the game runs in (the WebAssembly build): its storage, links, downloads and back gesture.
// On other platforms every call here does nothing and Active() is false, so the game code is the same.
#include <functional>
#include <string>

class PreferenceStore;

namespace WebPage {

bool Active();
// The data folder: a browser file system the page copies to lasting storage (mounted before the game starts).
std::string DataFolder();
// The height in device pixels of the 9:16 screen letterboxed in the page (device pixel ratio included), so that
// pictures are drawn for the pixels the phone shows; 0 outside a browser.
int ScreenHeight();
// The browser's language as a LANG value ("ru_RU"), "" when it has none.
std::string Language();
// Hooks the page up once the store is open: every commit is copied to the browser's storage (coalesced, and
// again when the page is hidden); the store saves nothing when the browser refused storage; links open in a
// new tab; a saved photo is offered as a download; the browser's back gesture is the game's back key.
void Attach(PreferenceStore& store);
// Answers the page's questions about the running game (tests in a real browser find what to touch through it);
// the page asks with `Module.atelierPage.inspect(request)`.
void SetInspector(std::function<std::string(const std::string& request)> inspector);
// The game is over (the back key at the top): the page is told, after a last copy of the data folder.
void GameEnded(int exitCode);

}  // namespace WebPage
