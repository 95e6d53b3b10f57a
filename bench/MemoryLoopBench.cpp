// Memory over repeated rounds of the game, all in one game: the game's scenes (dressing room, air map, jury show,
// personal area and back), and one couple dressed and rated again and again. A cache that grows without bound, or
// a leak, shows as a slope that does not flatten.
//
// Two measures, since they part: the resident set (what the system sees), and the live heap (the bytes malloc has
// handed out and not had back, glibc's mallinfo2: what a leak grows). The resident set also holds what glibc keeps
// after it is freed: freed pictures' pixels in the middle of the main heap, and the free tops of the rasterising
// threads' heaps, once its dynamic mmap threshold has risen past a picture's size. In the couple's rounds with
// every frame drawn, the ratings unlock a garment now and then (twice in the 50 rounds after the warm-up), and the
// rate panel shows it with its turning glow: 4.5 MB of turned rasters that push the city's backdrop and more out
// of the sized-raster cache (full at its bound), made again the round after. The resident set grows by a step at
// each, while the live heap, the textures and the cache stay level; with a fixed mmap threshold
// (GLIBC_TUNABLES=glibc.malloc.mmap_threshold=131072) the resident set stays level too.
//
// Counters, from the end of the warm-up to the last round: the resident set (rss_warm_MB, rss_end_MB and
// MB_per_round), the largest growth in one round (rss_max_step_MB) and in how many rounds it grew by more than
// a quarter MB (rss_step_rounds: a leak grows every round, a step once); the live heap (heap_warm_MB, heap_end_MB,
// heap_MB_per_round, its largest growth in one round heap_max_step_MB) and the freed bytes glibc holds at the end
// (heap_free_MB); the textures alive (textures_end, textures_per_round) and the sized-raster cache's bytes at the
// end against its bound (sized_MB, sized_budget_MB).
//
//   tools/bench.sh --benchmark_filter=MemoryLoop
#include <benchmark/benchmark.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "app/ScriptRunner.h"
#include "platform/core/Random.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "saves/PrefKeys.h"

namespace {

#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
constexpr bool kHeapKnown = true;
auto HeapInfo() { return mallinfo2(); }
#else
constexpr bool kHeapKnown = false;
struct NoHeapInfo {
    size_t uordblks = 0, hblkhd = 0, fordblks = 0;
};
NoHeapInfo HeapInfo() { return {}; }
#endif

constexpr double kMB = 1024.0 * 1024.0;

// What the game holds after each round, from the end of the warm-up on.
class MemoryRounds {
public:
    explicit MemoryRounds(HeadlessGame& game) : game_(game) {}
    void WarmedUp() { warm_ = last_ = Take(); }
    void RoundDone() {
        const Sample s = Take();
        const double step = s.rss - last_.rss;
        maxStep_ = std::max(maxStep_, step);
        if (step > 0.25) ++stepRounds_;
        maxHeapStep_ = std::max(maxHeapStep_, s.heap - last_.heap);
        last_ = s;
        ++rounds_;
    }
    void Report(benchmark::State& state) const {
        const double n = std::max(1, rounds_);
        state.counters["rss_warm_MB"] = warm_.rss;
        state.counters["rss_end_MB"] = last_.rss;
        state.counters["MB_per_round"] = (last_.rss - warm_.rss) / n;
        state.counters["rss_max_step_MB"] = maxStep_;
        state.counters["rss_step_rounds"] = stepRounds_;
        if (kHeapKnown) {
            state.counters["heap_warm_MB"] = warm_.heap;
            state.counters["heap_end_MB"] = last_.heap;
            state.counters["heap_MB_per_round"] = (last_.heap - warm_.heap) / n;
            state.counters["heap_max_step_MB"] = maxHeapStep_;
            state.counters["heap_free_MB"] = last_.heapFree;
        }
        state.counters["textures_end"] = static_cast<double>(last_.textures);
        state.counters["textures_per_round"] = (static_cast<double>(last_.textures) - static_cast<double>(warm_.textures)) / n;
        state.counters["sized_MB"] = last_.sized;
        state.counters["sized_budget_MB"] = last_.sizedBudget;
    }

private:
    struct Sample {
        double rss = 0, heap = 0, heapFree = 0, sized = 0, sizedBudget = 0;
        size_t textures = 0;
    };
    Sample Take() const {
        Sample s;
        s.rss = CurrentResidentMB();
        const auto heap = HeapInfo();
        s.heap = static_cast<double>(heap.uordblks + heap.hblkhd) / kMB;
        s.heapFree = static_cast<double>(heap.fordblks) / kMB;
        if (auto* sdl = dynamic_cast<SdlRenderBackend*>(&game_.platform.Renderer())) s.textures = sdl->LiveTextureCount();
        const SizedRasters& sized = game_.engine->GetResources().Sized();
        s.sized = static_cast<double>(sized.Bytes()) / kMB;
        s.sizedBudget = static_cast<double>(sized.BudgetBytes()) / kMB;
        return s;
    }
    HeadlessGame& game_;
    Sample warm_, last_;
    double maxStep_ = 0, maxHeapStep_ = 0;
    int stepRounds_ = 0, rounds_ = 0;
};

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
        MemoryRounds memory(game);
        for (int round = 0; round < kWarmUp + kRounds; ++round) {
            for (const char* scene : {"AirMap", "JuryShow", "PersonalArea", "GameDressUp"}) {
                game.engine->LoadScene(scene);
                game.Frames(30);
            }
            if (round + 1 == kWarmUp) memory.WarmedUp();
            else if (round + 1 > kWarmUp) memory.RoundDone();
        }
        memory.Report(state);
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
        MemoryRounds memory(game);
        for (int round = 0; round < kWarmUp + kRounds; ++round) {
            if (!play(kAgain, false)) {
                state.SkipWithError(("round " + std::to_string(round) + " failed: " + err.str()).c_str());
                return;
            }
            if (round + 1 == kWarmUp) memory.WarmedUp();
            else if (round + 1 > kWarmUp) memory.RoundDone();
        }
        memory.Report(state);
    }
}
// Argument 1: every frame drawn, as a window draws while the screen changes.
BENCHMARK(BM_MemoryLoopCoupleAgain)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
