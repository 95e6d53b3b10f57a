// The city check runs every time the city panel opens and when dressing ends: its cost on the shipped scene.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "saves/PrefKeys.h"
#include "selection/OpenDoll.h"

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

// A frame (update and software drawing) of the couple selection with the city panel open: its half-clear veil
// covers the whole screen, so every frame blends a full-screen fill under the panel.
//
//   tools/bench.sh --benchmark_filter=SelectionCityPanelFrame
void BM_SelectionCityPanelFrame(benchmark::State& state) {
    HeadlessGame game;
    OpenDoll* open = LoadSelection(game);
    if (!open) return state.SkipWithError("no couple selection in the scene");
    open->BtnGo();
    game.Frames(30);
    for (auto _ : state) {
        game.engine->RunFrame(1.0f / 60);
        game.engine->Render();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = game.render->lastDrawCount;
}
BENCHMARK(BM_SelectionCityPanelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
