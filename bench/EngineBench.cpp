// The frame loop and scene loading on the shipped scenes, headless on the pinned software renderer.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Registration.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "platform/Resources.h"
#include "platform/SceneLoader.h"
#include "platform/sdl/SdlPlatform.h"
#include "HeadlessGame.h"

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

}  // namespace
