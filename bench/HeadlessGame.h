/*
 * Builds a complete game without a window for a benchmark and tears it down again, and reads the
 * process's memory use. The constructor sets up the platform and a scratch folder, then hands the
 * engine raw pointers to the renderer and store that the struct owns. No scene is loaded here:
 * callers check ok, load one through the engine, then advance it with Frames.
 */
#pragma once
// One headless game for benchmarks: platform, store, engine and renderer, wired as GameApp wires them.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "../tests/ShippedData.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/PreferenceStore.h"

// The process's maximum resident set so far, in MB.
inline double PeakResidentMB() {
    // The peak never falls, so benchmarks run earlier in the same process count towards it.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The process's resident set now, in MB.
inline double CurrentResidentMB() {
    // The second field of statm counts resident pages: 25600 pages of 4096 bytes give 100 MB. An
    // unreadable file gives 0.
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct HeadlessGame {
    // `fixedStep` false: scene loads run as in a window, never holding a frame for the loading thread.
    explicit HeadlessGame(RenderBackend* backendOverride = nullptr, bool fixedStep = true) {
        // Named by process id alone, so games in one process must follow one another: a second
        // would delete the first's folder.
        dir = (std::filesystem::temp_directory_path() / ("atelier-bench-" + std::to_string(getpid()))).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        PlatformOptions po;
        po.headless = true;
        std::string error;
        ok = platform.Init(po, error);
        store = std::make_unique<PreferenceStore>(dir + "/prefs.sqlite3");
        EngineConfig cfg;
        cfg.assetsDir = ShippedDataDir();
        cfg.fixedStep = fixedStep;
        engine = std::make_unique<Engine>(cfg);
        Application::SetPersistentDataPath(dir);
        RenderBackend& backend = backendOverride ? *backendOverride : platform.Renderer();
        render = std::make_unique<RenderSystem>(backend);
        engine->SetRenderSystem(render.get());
        engine->SetPreferenceStore(store.get());
        // Resources keep the platform's renderer even when an override takes the drawing.
        engine->GetResources().SetBackend(&platform.Renderer());
        WireShippedGame();
    }
    ~HeadlessGame() {
        // The engine goes first because it was given pointers to the renderer and store; the
        // platform outlives the renderer drawing through it.
        engine.reset();
        render.reset();
        store.reset();
        platform.Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->RunFrame(1.0f / 60);
            engine->Render();
        }
    }

    std::string dir;
    bool ok = false;
    SdlPlatform platform;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<Engine> engine;
};
