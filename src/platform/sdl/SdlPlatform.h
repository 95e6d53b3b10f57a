#pragma once
// The SDL backend: a resizable window letterboxed at the game's 9:16 screen, or a headless software
// surface of the same size. Only this folder includes SDL headers.
//
// In a window the game screen is the largest 9:16 area of the window's own pixels (a full screen, a
// high-density display), and follows the window when it is resized: the game draws at the size it is shown
// rather than being enlarged after drawing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MainLoop.h"
#include "platform/core/RenderBackend.h"

struct PlatformOptions {
    bool headless = false;
    int width = 540;  // the game screen in pixels
    int height = 960;
    int windowWidth = 540;  // the window's initial size
    int windowHeight = 960;
    bool fullscreen = false;
    // A window's game screen: the largest 9:16 area of its pixels (width and height above are only a first guess).
    bool matchOutput = false;
    std::string title = "Atelier Duo";
};

class SdlPlatform {
public:
    SdlPlatform();
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool Init(const PlatformOptions& options, std::string& error);
    void Shutdown();
    bool Headless() const;
    // The largest width x height area of the given shape inside ow x oh pixels.
    static void FitScreen(int ow, int oh, int shapeW, int shapeH, int& w, int& h);
    RenderBackend& Renderer();

    // Moves pending window events into Input's queue, and hands what concerns the app as a whole (the
    // background, focus, minimising) to `onAppEvent`. F11 and Alt+Enter toggle full screen here. Returns false
    // once the window was closed.
    bool PumpEvents(const std::function<void(AppEvent)>& onAppEvent = {});
    // Sleeps until an event is waiting or `seconds` have passed; true when an event is waiting.
    bool WaitForEvent(double seconds);
    void ToggleFullscreen();
    // Seconds since the first call, for the window mode's real-time clock.
    static double NowSeconds();
    static void DelaySeconds(double s);
    // Only http and https addresses are handed to the system.
    static bool OpenURL(const std::string& url);
    // The player's languages, most wanted first ("ru", "en"). A Linux desktop follows the POSIX environment's
    // order (SDL reads LANG before LANGUAGE there); other systems answer through SDL.
    static std::vector<std::string> PreferredLanguages();
    // Frees what the media libraries keep for the calling thread (their last error's text). A thread SDL did not
    // start calls it before it ends, or that text outlives the thread.
    static void ReleaseThreadState();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
