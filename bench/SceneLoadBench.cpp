// Every scene loaded cold, in a window run: a fresh game with nothing rasterised on disk or in memory comes from
// another scene and asks for this one. load_ms runs from the ask to the first frame that shows the scene;
// load_frame_ms is the worst frame meanwhile, first_frames_ms the worst of the 30 frames after it.
//
//   tools/bench.sh --benchmark_filter=SceneLoadCold
#include "SceneLoadBench.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "platform/scene/RasterCache.h"

namespace {

struct ColdLoad {
    const char* scene;
    const char* from;  // the scene the player is on when asking for it
};
constexpr ColdLoad kColdLoads[] = {
    {"Start", "GameDressUp"}, {"GameDressUp", "Start"},  {"AirMap", "GameDressUp"}, {"JuryShow", "AirMap"},
    {"Podium", "JuryShow"},   {"PersonalArea", "Start"}, {"Preloader", "Start"},
};

void BM_SceneLoadCold(benchmark::State& state) {
    const auto index = static_cast<size_t>(state.range(0));
    if (index >= std::size(kColdLoads)) return state.SkipWithError("no such scene in the table");
    const ColdLoad& load = kColdLoads[index];
    const std::string cacheDir = (std::filesystem::temp_directory_path() / ("atelier-bench-cold-" + std::to_string(getpid()))).string();
    std::vector<double> loads, loadFrames, firstFrames;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(cacheDir);
        HeadlessGame game(nullptr, /*fixedStep=*/false);
        RasterCache::SetFolder(cacheDir);  // the folder is the engine's: each game is told again
        if (!game.ok || !game.engine->LoadFirstScene(game.engine->SceneFile(load.from)))
            return state.SkipWithError("no scene to come from");
        game.Frames(3);
        state.ResumeTiming();
        const SceneArrival a = LoadUntilShown(game, load.scene);
        if (a.loadMs < 0) return state.SkipWithError("the scene was never shown");
        loads.push_back(a.loadMs);
        loadFrames.push_back(a.worstLoadFrameMs);
        firstFrames.push_back(a.worstFirstFramesMs);
    }
    ReportSpread(state, "load_ms", loads);
    ReportSpread(state, "load_frame_ms", loadFrames);
    ReportSpread(state, "first_frames_ms", firstFrames);
    state.SetLabel(std::string(load.scene) + " from " + load.from);
    std::filesystem::remove_all(cacheDir);
}
BENCHMARK(BM_SceneLoadCold)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
