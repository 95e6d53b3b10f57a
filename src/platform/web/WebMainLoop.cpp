#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/sdl/SdlDesktopLoop.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/web/WebPage.h"

namespace {

// The browser owns the loop: the page's animation frame calls a turn, and a loop that never returned would
// freeze the page.
class WebLoop : public MainLoop {
public:
    explicit WebLoop(SdlPlatform& platform) : platform_(platform) {}

    int Run(LoopClient& client) override {
        client_ = &client;
        current_ = this;
        // 0: the animation frame paces the loop. The C++ stack below is left as it is (the game lives on in
        // main's frame) and control goes back to the page.
        emscripten_set_main_loop(Step, 0, 1);
        return 0;
    }

private:
    static void Step() {
        WebLoop* self = current_;
        if (!self || !self->client_) return;
        LoopClient& client = *self->client_;
        const bool open = self->platform_.PumpEvents([&client](AppEvent e) { client.Event(e); });
        if (open && client.Iterate(SdlPlatform::NowSeconds())) return;
        emscripten_cancel_main_loop();
        self->client_ = nullptr;
        // In a browser the page outlives the game: what the game wrote is copied out before it stops.
        WebPage::GameEnded(client.Quit());
    }

    SdlPlatform& platform_;
    LoopClient* client_ = nullptr;
    static inline WebLoop* current_ = nullptr;
};

}  // namespace

std::unique_ptr<MainLoop> MakePlatformLoop(SdlPlatform& platform) { return std::make_unique<WebLoop>(platform); }

void LaunchMilestone(const char* what, int millisecondsSinceLaunch) {
    int sinceNavigation = static_cast<int>(emscripten_get_now());
    Log::Info(std::string(what) + " presented " + std::to_string(millisecondsSinceLaunch) + " ms after launch, " +
              std::to_string(sinceNavigation) + " ms after the page was opened");
    EM_ASM({ (Module.atelierMilestones = Module.atelierMilestones || {})[UTF8ToString($0)] = $1; }, what, sinceNavigation);
}
#endif
