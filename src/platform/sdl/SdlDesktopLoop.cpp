#include "platform/sdl/SdlDesktopLoop.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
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

// The browser's loop and milestones live in platform/web.
#ifndef __EMSCRIPTEN__
std::unique_ptr<MainLoop> MakePlatformLoop(SdlPlatform& platform) { return std::make_unique<SdlDesktopLoop>(platform); }

void LaunchMilestone(const char* what, int millisecondsSinceLaunch) {
    Log::Info(std::string(what) + " presented " + std::to_string(millisecondsSinceLaunch) + " ms after launch");
}
#endif
