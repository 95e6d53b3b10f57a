#pragma once
#include "../TestWav.h"
// A bare engine for component tests: a temp data folder, a preference store on a temp file, the log
// captured, and helpers to build objects in code. Static instances that tests set by hand are cleared.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GameDressUp.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"

class DressUpFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() / ("atelier-g3-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "user");
        sink = Log::AddSink([this](LogLevel level, const std::string& line) { logLines.push_back({level, line}); });
        store = std::make_unique<PreferenceStore>((dir / "user" / "prefs.sqlite3").string());
        EngineConfig config;
        config.assetsDir = dir.string();
        engine = std::make_unique<Engine>(config);
        engine->SetPreferenceStore(store.get());
        Audio::Reset();
        EventSystem::Reset();
    }
    void TearDown() override {
        GameDressUp::Instance = nullptr;
        engine.reset();
        store.reset();
        Audio::Reset();
        Input::Reset();
        EventSystem::Reset();
        Log::RemoveSink(sink);
        std::filesystem::remove_all(dir);
    }

    SceneObject* Make(const std::string& name, SceneObject* parent = nullptr, bool active = true, bool rect = false) {
        SceneObject* o = engine->CreateObject(name, parent, rect);
        if (!active) o->SetActive(false);
        return o;
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine->RunFrame(dt);
    }

    // A dress-up controller that never ran a hook: only its couple id and dolls are read.
    GameDressUp* FakeGame(int coupleId) {
        SceneObject* o = Make("GameController", nullptr, false);
        auto* g = o->AddComponent<GameDressUp>();
        g->current_couple_id = coupleId;
        GameDressUp::Instance = g;
        return g;
    }

    static std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->path = name;
        return s;
    }

    // A silent 16-bit mono WAV of `seconds`, loaded as a clip.
    std::shared_ptr<AudioClip> MakeClip(const std::string& name, float seconds = 2.0f) {
        const std::string rel = "audio/" + name + ".wav";
        WriteSilentWav(dir / rel, seconds);
        std::string error;
        auto clip = AudioClips::Load(rel, error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }
    // How many plays of the clip the audio output started.
    static int Plays(const std::shared_ptr<AudioClip>& clip) {
        int n = 0;
        for (auto& r : Audio::PlayLog())
            if (clip && r.clip == clip->path) ++n;
        return n;
    }

    int CountLines(LogLevel level, const std::string& text) const {
        int n = 0;
        for (auto& [l, line] : logLines)
            if (l == level && line == text) ++n;
        return n;
    }
    int CountLinesContaining(LogLevel level, const std::string& part) const {
        int n = 0;
        for (auto& [l, line] : logLines)
            if (l == level && line.find(part) != std::string::npos) ++n;
        return n;
    }

    std::filesystem::path dir;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Engine> engine;
    std::vector<std::pair<LogLevel, std::string>> logLines;
    int sink = 0;
};
