// The jury show while the jurors' stars fly onto the diadem: the flight moves every star each frame on top of
// the scene's animators and a full-screen city, stage and portrait. One iteration is one frame, updated and
// drawn by the headless renderer; only frames with stars in flight are timed.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "platform/ui/Button.h"
#include "progression/RaitingManager.h"
#include "saves/PrefKeys.h"

namespace {

RaitingManager* StartShow(HeadlessGame& game) {
    if (!game.engine->LoadFirstScene(game.engine->SceneFile("JuryShow"))) return nullptr;
    game.Frames(2);
    RaitingManager* show = RaitingManager::Instance();
    if (!show) return nullptr;
    game.Frames(250);  // the go button shows after 4 s
    show->BtnGO_Rate(show->btn_GO_rate.Get());
    return show;
}

void BM_JuryShowStarFlightFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!game.ok) return state.SkipWithError("no headless platform");
    game.store->SetFloat(PrefKeys::amountrate, 20.0f);  // five stars from every juror: the fullest flight
    RaitingManager* show = StartShow(game);
    if (!show) return state.SkipWithError("the jury show scene did not load");
    int64_t flying = 0;
    for (auto _ : state) {
        if (!show->FlyingStars()) {
            state.PauseTiming();
            for (int guard = 0; guard < 600 && !show->FlyingStars(); ++guard) {
                if (show->JurorsDone() >= RaitingManager::kJurors && !show->FlyingStars()) {
                    show = StartShow(game);  // the last juror has rated: a fresh show
                    if (!show) break;
                }
                game.Frames(1);
            }
            state.ResumeTiming();
            if (!show || !show->FlyingStars()) {
                state.SkipWithError("the stars never flew");
                break;
            }
        }
        game.Frames(1);
        ++flying;
    }
    state.counters["frames_in_flight"] = static_cast<double>(flying);
}
BENCHMARK(BM_JuryShowStarFlightFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
