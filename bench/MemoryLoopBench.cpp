// Resident memory over repeated rounds of the game's scenes (dressing room, air map, jury show, personal area and
// back), all in one game: a cache that grows without bound, or a leak, shows as a slope that does not flatten.
// Counters: the resident set after the warm-up rounds and after the last, and the growth per round between them.
//
//   tools/bench.sh --benchmark_filter=MemoryLoop
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "app/ScriptRunner.h"
#include "platform/core/Random.h"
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

// One couple played again and again: from the couple list into the dressing room in a city, a garment changed,
// rated (the outfit stored, the portrait captured and written), back to the list from the rate panel.
const char* kFirstCouple = R"(set-pref Tutor_Complete int 1
wait 5.3
tap Canvas/PanelDollSelection/GirlsList/ScrollGirls/Content/Girl1
frames 2
tap Canvas/PanelDollSelection/WinPreview/Window/BtnYes
frames 2
tap Canvas/PanelDollSelection/BtnGo
frames 2
tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityParis
frames 2
tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity
frames 3
call "Main Camera" GameDressUp BtnEndOfRate
frames 3
)";
const char* kAgain = R"(tap Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/BtnCouple
frames 2
tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityTokyo
frames 2
tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity
frames 3
tap Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup6
frames 2
tap Canvas/ScrollRectItems/PanelItems/BtnItem4
wait 0.5
call GameController Rate BtnRate
wait 3.5
tap Canvas/PanelRate/Window/BtnCouples
wait 2
)";
// The first five-star rating puts an achievement in the couple's chest, which waits to be opened.
const char* kOpenChest = R"(tap Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/Chest/AchivePanel
frames 2
)";

void BM_MemoryLoopCoupleAgain(benchmark::State& state) {
    constexpr int kWarmUp = 5, kRounds = 50;
    for (auto _ : state) {
        HeadlessGame game;
        Application::SetPicturesPath(game.dir + "/pictures");
        Random::Seed(7);
        std::ostringstream out, err;
        auto play = [&](const char* text, bool first) {
            ScriptRunner runner(*game.engine, *game.store, game.render.get());
            runner.SetOutput(out, err);
            runner.GetContext().SetDrawEveryFrame(state.range(0) != 0);
            std::string error;
            if (!runner.LoadText(text, "loop", error)) return false;
            return runner.Run([&] { return !first || game.engine->LoadFirstScene(game.engine->SceneFile("Preloader")); }) == 0;
        };
        if (!game.ok || !play(kFirstCouple, true) || !play(kAgain, false) || !play(kOpenChest, false)) {
            state.SkipWithError(("the first couple failed: " + err.str()).c_str());
            return;
        }
        double afterWarmUp = 0;
        for (int round = 0; round < kWarmUp + kRounds; ++round) {
            if (!play(kAgain, false)) {
                state.SkipWithError(("round " + std::to_string(round) + " failed: " + err.str()).c_str());
                return;
            }
            if (round + 1 == kWarmUp) afterWarmUp = CurrentResidentMB();
        }
        const double end = CurrentResidentMB();
        state.counters["rss_warm_MB"] = afterWarmUp;
        state.counters["rss_end_MB"] = end;
        state.counters["MB_per_round"] = (end - afterWarmUp) / kRounds;
    }
}
// Argument 1: every frame drawn, as a window draws while the screen changes.
BENCHMARK(BM_MemoryLoopCoupleAgain)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
