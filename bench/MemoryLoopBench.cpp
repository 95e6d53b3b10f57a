// Resident memory over repeated rounds of the game's scenes (dressing room, air map, jury show, personal area and
// back), all in one game: a cache that grows without bound, or a leak, shows as a slope that does not flatten.
// Counters: the resident set after the warm-up rounds and after the last, and the growth per round between them.
//
//   tools/bench.sh --benchmark_filter=MemoryLoop
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "saves/PrefKeys.h"

namespace {

void BM_MemoryLoopScenes(benchmark::State& state) {
    constexpr int kWarmUp = 5, kRounds = 50;
    for (auto _ : state) {
        HeadlessGame game;
        game.store->SetInt(PrefKeys::Tutor_Complete, 1);
        if (!game.ok || !game.engine->LoadFirstScene(game.engine->SceneFile("GameDressUp"))) {
            state.SkipWithError("no dressing room");
            return;
        }
        game.Frames(10);
        double afterWarmUp = 0;
        for (int round = 0; round < kWarmUp + kRounds; ++round) {
            for (const char* scene : {"AirMap", "JuryShow", "PersonalArea", "GameDressUp"}) {
                game.engine->LoadScene(scene);
                game.Frames(30);
            }
            if (round + 1 == kWarmUp) afterWarmUp = CurrentResidentMB();
        }
        const double end = CurrentResidentMB();
        state.counters["rss_warm_MB"] = afterWarmUp;
        state.counters["rss_end_MB"] = end;
        state.counters["MB_per_round"] = (end - afterWarmUp) / kRounds;
    }
}
BENCHMARK(BM_MemoryLoopScenes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
