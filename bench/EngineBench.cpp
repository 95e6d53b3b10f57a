// The frame loop and scene loading on the shipped scenes, headless on the pinned software renderer.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FrameTimes.h"
#include "HeadlessGame.h"
#include "SceneLoadBench.h"
#include "app/Registration.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/RasterCache.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"

namespace {

// Frames per second of the whole headless frame (update and software drawing) on the start menu.
void BM_StartMenuFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!game.ok || !game.engine->LoadFirstScene(game.engine->SceneFile("Start"))) return state.SkipWithError("no start scene");
    for (int i = 0; i < 10; ++i) game.engine->RunFrame(1.0f / 60);
    for (auto _ : state) {
        game.engine->RunFrame(1.0f / 60);
        game.engine->Render();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StartMenuFrame)->Unit(benchmark::kMillisecond);

// Loading "Start": parsing, building and waking its objects. Cold decodes every picture again; warm finds
// them cached, as a second visit to the menu does.
void BM_LoadStartScene(benchmark::State& state) {
    HeadlessGame game;
    if (!game.ok) return state.SkipWithError("no platform");
    bool cold = state.range(0) == 1;
    std::string file = game.engine->SceneFile("Start");
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            game.engine->LoadFirstScene(game.engine->SceneFile("GameDressUp"));  // drop the menu's references
            game.engine->GetResources().UnloadUnused();
            state.ResumeTiming();
        }
        game.engine->LoadFirstScene(file);
    }
    state.SetLabel(cold ? "cold" : "warm");
}
BENCHMARK(BM_LoadStartScene)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// From the start menu's Play to the first frame that shows "GameDressUp", frames running all along as in a
// window. Arg 0: the first start of the game (nothing rasterised yet); 1: a later start (rasters on disk).
// load_ms is the mean, load_ms_min/_med/_max its spread; max_frame_ms the worst frame from the tap to 30 frames
// after the scene showed.
void BM_FirstLoadDressUp(benchmark::State& state) {
    const bool cached = state.range(0) == 1;
    const std::string cacheDir = (std::filesystem::temp_directory_path() / ("atelier-bench-rasters-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(cacheDir);
    std::vector<double> loads;
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cached) {
            HeadlessGame warmUp(nullptr, /*fixedStep=*/false);  // an earlier start, which left its rasters behind
            RasterCache::SetFolder(cacheDir);  // the folder is the engine's: each game is told again
            if (!warmUp.ok || !warmUp.engine->LoadFirstScene(warmUp.engine->SceneFile("Start"))) return state.SkipWithError("no scene");
            if (LoadUntilShown(warmUp, "GameDressUp").loadMs < 0) return state.SkipWithError("the scene was never shown");
        } else {
            std::filesystem::remove_all(cacheDir);
        }
        HeadlessGame game(nullptr, /*fixedStep=*/false);
        RasterCache::SetFolder(cacheDir);
        if (!game.ok || !game.engine->LoadFirstScene(game.engine->SceneFile("Start"))) return state.SkipWithError("no start scene");
        game.Frames(3);
        state.ResumeTiming();
        const SceneArrival a = LoadUntilShown(game, "GameDressUp");
        if (a.loadMs < 0) return state.SkipWithError("the scene was never shown");
        loads.push_back(a.loadMs);
        worst = std::max({worst, a.worstLoadFrameMs, a.worstFirstFramesMs});
    }
    double sum = 0;
    for (double l : loads) sum += l;
    state.counters["load_ms"] = sum / static_cast<double>(std::max<size_t>(1, loads.size()));
    ReportSpread(state, "load_ms", loads);
    state.counters["max_frame_ms"] = worst;
    state.SetLabel(cached ? "rasters on disk" : "first start");
    std::filesystem::remove_all(cacheDir);
}
BENCHMARK(BM_FirstLoadDressUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// A first start as the player meets it, with no rasters on disk: the preloader's five seconds in real time,
// frames paced at 60 a second, then "GameDressUp". load_ms is what the player waits once the bar is full (the
// frame the scene arrives in and its first frame of its own); max_frame_ms covers every frame from the
// preloader on.
void BM_FirstLoadDressUpThroughPreloader(benchmark::State& state) {
    const std::string cacheDir = (std::filesystem::temp_directory_path() / ("atelier-bench-rasters-" + std::to_string(getpid()))).string();
    FrameTimes frames;
    double loads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(cacheDir);
        HeadlessGame game(nullptr, /*fixedStep=*/false);
        RasterCache::SetFolder(cacheDir);
        if (!game.ok || !game.engine->LoadFirstScene(game.engine->SceneFile("Preloader"))) return state.SkipWithError("no preloader");
        state.ResumeTiming();
        double last = 0, beforeLast = 0;
        for (int guard = 0; game.engine->ActiveScene()->Name() != "GameDressUp" && guard < 1200; ++guard) {
            auto t0 = std::chrono::steady_clock::now();
            frames.Time([&] { game.Frames(1); });
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            last = ms;
            if (ms < 1000.0 / 60) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(1000.0 / 60 - ms));
        }
        auto t0 = std::chrono::steady_clock::now();
        frames.Time([&] { game.Frames(1); });
        beforeLast = last;
        loads += beforeLast + std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (game.engine->ActiveScene()->Name() != "GameDressUp") return state.SkipWithError("the dressing scene never arrived");
    }
    state.counters["load_ms"] = loads / static_cast<double>(state.iterations());
    state.counters["max_frame_ms"] = frames.Max();
    state.SetLabel("first start");
    std::filesystem::remove_all(cacheDir);
}
BENCHMARK(BM_FirstLoadDressUpThroughPreloader)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
