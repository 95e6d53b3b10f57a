#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/MainLoop.h"

namespace {
struct Loop {
    std::function<bool()> iterate;
    std::function<void()> finished;
};
Loop& Current() {
    static Loop loop;
    return loop;
}
void Step() {
    Loop& loop = Current();
    if (loop.iterate && loop.iterate()) return;
    emscripten_cancel_main_loop();
    loop.iterate = nullptr;
    if (auto finished = std::exchange(loop.finished, nullptr)) finished();
}
}  // namespace

namespace MainLoop {

void Run(std::function<bool()> iterate, std::function<void()> finished) {
    Current() = Loop{std::move(iterate), std::move(finished)};
    // 0: the browser's animation frame paces the loop. The C++ stack below is left as it is (the game lives on
    // in main's frame) and control goes back to the page.
    emscripten_set_main_loop(Step, 0, 1);
}

bool ReturnsWhenDone() { return false; }

void Milestone(const char* what, int millisecondsSinceLaunch) {
    int sinceNavigation = static_cast<int>(emscripten_get_now());
    Log::Info(std::string(what) + " presented " + std::to_string(millisecondsSinceLaunch) + " ms after launch, " +
              std::to_string(sinceNavigation) + " ms after the page was opened");
    EM_ASM({ (Module.atelierMilestones = Module.atelierMilestones || {})[UTF8ToString($0)] = $1; }, what, sinceNavigation);
}

}  // namespace MainLoop
#endif
