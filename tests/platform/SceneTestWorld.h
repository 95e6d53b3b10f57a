#pragma once
// A game world for engine-component tests: a temporary data folder, an engine with the UI event system, and
// a scene built from JSON text. The screen is 540x960 and a 360x640 canvas has scale 1.5.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Registration.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"

struct SceneTestWorld {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;

    SceneTestWorld() {
        static int counter = 0;
        RegisterComponentTypes();
        dir = std::filesystem::temp_directory_path() /
              ("atelier-scene-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
        EngineConfig cfg;
        cfg.assetsDir = dir.string();
        engine = std::make_unique<Engine>(cfg);
        EventSystem::Install();
        Audio::Reset();
    }
    ~SceneTestWorld() {
        engine.reset();
        EventSystem::Reset();
        Audio::Reset();
        std::filesystem::remove_all(dir);
    }

    void Write(const std::string& relative, const std::string& text) const {
        auto p = dir / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Loads `{"objects": [...]}` text as the first scene; false (with the engine's message) on a refused file.
    bool Load(const std::string& sceneJson) {
        Write("scenes/Test.json", sceneJson);
        return engine->LoadFirstScene((dir / "scenes/Test.json").string());
    }
    SceneObject* Find(const std::string& path) const { return engine->FindPath(path); }
    template <class T>
    T* Get(const std::string& path) const {
        SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine->RunFrame(dt);
    }
};
