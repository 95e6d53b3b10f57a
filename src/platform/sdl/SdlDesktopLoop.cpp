#include "platform/sdl/SdlDesktopLoop.h"

#include <algorithm>

#include "platform/sdl/SdlPlatform.h"

int SdlDesktopLoop::Run(LoopClient& client) {
    constexpr double kFrameSeconds = 1.0 / 60.0;
    while (platform_.PumpEvents([&client](AppEvent e) { client.Event(e); })) {
        const double now = SdlPlatform::NowSeconds();
        if (!client.Iterate(now)) break;
        const double spent = SdlPlatform::NowSeconds() - now;
        // A frame that was presented waited for the display already; one that was not waits here, and wakes
        // at once for input.
        const double idle = client.IdleSeconds();
        const double rest = std::max(idle, kFrameSeconds) - spent;
        if (idle > 0) platform_.WaitForEvent(rest);
        else if (rest > 0) SdlPlatform::DelaySeconds(rest);
    }
    return client.Quit();
}

#ifndef __EMSCRIPTEN__
std::unique_ptr<MainLoop> MakePlatformLoop(SdlPlatform& platform) { return std::make_unique<SdlDesktopLoop>(platform); }
#endif
