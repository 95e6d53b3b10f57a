#pragma once
// The SDL backend: a resizable window letterboxed at the game's 9:16 screen, or a headless software
// surface of the same size. Only this folder includes SDL headers.
#include <functional>
#include <memory>
#include <string>

#include "platform/MainLoop.h"
#include "platform/RenderBackend.h"

struct PlatformOptions {
    bool headless = false;
    int width = 540;  // the game screen in pixels
    int height = 960;
    int windowWidth = 540;  // the window's initial size
    int windowHeight = 960;
    bool fullscreen = false;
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

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
