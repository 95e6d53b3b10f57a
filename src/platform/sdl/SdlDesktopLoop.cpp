#include "platform/sdl/SdlDesktopLoop.h"

#include "platform/sdl/SdlPlatform.h"

int SdlDesktopLoop::Run(LoopClient& client) {
    constexpr double kFrameSeconds = 1.0 / 60.0;
    while (platform_.PumpEvents([&client](AppEvent e) { client.Event(e); })) {
        const double now = SdlPlatform::NowSeconds();
        if (!client.Iterate(now)) break;
        const double spent = SdlPlatform::NowSeconds() - now;
        const double idle = client.IdleSeconds();
        if (idle > kFrameSeconds) platform_.WaitForEvent(idle - spent);
        else if (spent < kFrameSeconds) SdlPlatform::DelaySeconds(kFrameSeconds - spent);
    }
    return client.Quit();
}
