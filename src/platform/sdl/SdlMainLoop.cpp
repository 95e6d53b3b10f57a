#ifndef __EMSCRIPTEN__
#include <string>

#include "platform/Log.h"
#include "platform/MainLoop.h"
#include "platform/sdl/SdlPlatform.h"

namespace MainLoop {

void Run(std::function<bool()> iterate, std::function<void()> finished) {
    const double frameBudget = 1.0 / 60.0;
    for (;;) {
        double start = SdlPlatform::NowSeconds();
        if (!iterate()) break;
        double spent = SdlPlatform::NowSeconds() - start;
        if (spent < frameBudget) SdlPlatform::DelaySeconds(frameBudget - spent);
    }
    if (finished) finished();
}

bool ReturnsWhenDone() { return true; }

void Milestone(const char* what, int millisecondsSinceLaunch) {
    Log::Info(std::string(what) + " presented " + std::to_string(millisecondsSinceLaunch) + " ms after launch");
}

}  // namespace MainLoop
#endif
