#pragma once
// The SDL backend: a resizable window letterboxed at the game's 9:16 screen, or a headless software
// surface of the same size. Only this folder includes SDL headers.
#include <memory>
#include <string>
#include <vector>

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

    // Moves pending window events into Input's queue. Returns false once the window was closed.
    bool PumpEvents();
    // Seconds since the first call, for the window mode's real-time clock.
    static double NowSeconds();
    static void DelaySeconds(double s);
    // Only http and https addresses are handed to the system.
    static bool OpenURL(const std::string& url);
    // The player's languages, most wanted first ("ru", "en"). A Linux desktop follows the POSIX environment's
    // order (SDL reads LANG before LANGUAGE there); other systems answer through SDL.
    static std::vector<std::string> PreferredLanguages();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
