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

namespace {

// One headless game: platform, store, engine, renderer, as GameApp wires them.
struct HeadlessGame {
    HeadlessGame() {
        dir = (std::filesystem::temp_directory_path() / ("atelier-bench-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(dir);
        PlatformOptions po;
        po.headless = true;
        std::string error;
        ok = platform.Init(po, error);
        store = std::make_unique<PreferenceStore>(dir + "/prefs.sqlite3");
        EngineConfig cfg;
        cfg.assetsDir = std::string(ATELIER_SOURCE_DIR) + "/data";
        cfg.dataDir = dir;
        engine = std::make_unique<Engine>(cfg);
        render = std::make_unique<RenderSystem>(platform.Renderer());
        engine->SetRenderSystem(render.get());
        engine->SetPreferenceStore(store.get());
        engine->GetResources().SetBackend(&platform.Renderer());
        EventSystem::Install();
        RegisterComponentTypes();
        Settings::Load(cfg.assetsDir + "/settings.json");
    }
    ~HeadlessGame() {
        engine.reset();
        render.reset();
        store.reset();
        platform.Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    bool ok = false;
    SdlPlatform platform;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<Engine> engine;
};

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
