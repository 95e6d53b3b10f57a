// The city check runs every time the city panel opens and when dressing ends: its cost on the shipped scene.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "saves/PrefKeys.h"
#include "saves/selection/OpenDoll.h"

namespace {

OpenDoll* LoadSelection(HeadlessGame& game) {
    if (!game.ok || !game.engine->LoadFirstScene(game.engine->SceneFile("GameDressUp"))) return nullptr;
    game.Frames(2);
    return game.engine->FindComponent<OpenDoll>();
}

// range(0): 1 = a visit is due each time (after a good rating), 0 = nothing to count;
// "global_city_count" = 6, so every call also re-marks six won rewards.
void BM_CheckingLockCity(benchmark::State& state) {
    HeadlessGame game;
    OpenDoll* open = LoadSelection(game);
    if (!open) return state.SkipWithError("no couple selection in the scene");
    game.store->SetInt(PrefKeys::global_city_count, 6);
    bool counting = state.range(0) == 1;
    for (auto _ : state) {
        if (counting) game.store->SetInt(PrefKeys::break_city_, 0);
        open->CheckingLockCity();
    }
    state.SetLabel(counting ? "visit counted" : "nothing due");
}
BENCHMARK(BM_CheckingLockCity)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
