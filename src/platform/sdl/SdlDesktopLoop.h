#pragma once
// The desktop window's loop: events, a turn of the game, then a sleep until the next frame is due, or longer
// when the game says nothing on the screen will change before an event or a timer.
#include <memory>

#include "platform/core/MainLoop.h"

class SdlPlatform;

class SdlDesktopLoop : public MainLoop {
public:
    explicit SdlDesktopLoop(SdlPlatform& platform) : platform_(platform) {}
    int Run(LoopClient& client) override;

private:
    SdlPlatform& platform_;
};

// The loop this platform drives a window run with: the desktop loop above, or in a browser the page's animation
// frame (platform/web).
std::unique_ptr<MainLoop> MakePlatformLoop(SdlPlatform& platform);
