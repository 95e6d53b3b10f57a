#pragma once
// An engine over a fresh data folder that a test fills with scene and template files, with the log captured.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("atelier-engine-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        sink = Log::AddSink([this](LogLevel level, const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines.push_back({level, line});
        });
        config.assetsDir = dir.string();
        engine = std::make_unique<Engine>(config);
    }
    void TearDown() override {
        engine.reset();
        Log::RemoveSink(sink);
        std::filesystem::remove_all(dir);
    }

    std::string WriteFile(const std::string& relative, const std::string& text) {
        auto path = dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path.string();
    }
    std::string WriteScene(const std::string& name, const std::string& text) { return WriteFile("scenes/" + name + ".json", text); }
    void WriteTemplate(const std::string& name, const std::string& text) { WriteFile("templates/" + name + ".json", text); }
    // Writes a scene and makes it the running one.
    void StartScene(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine->LoadFirstScene(WriteScene(name, text))) << engine->FatalMessage();
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine->RunFrame(dt);
    }
    std::vector<std::string> Lines(LogLevel level) {
        std::lock_guard lock(logMutex);
        std::vector<std::string> out;
        for (auto& [l, text] : logLines)
            if (l == level) out.push_back(text);
        return out;
    }

    // A new engine over the same data folder (clock, accumulators and scenes start afresh).
    void RestartEngine() {
        engine.reset();
        engine = std::make_unique<Engine>(config);
    }

    std::filesystem::path dir;
    EngineConfig config;
    std::unique_ptr<Engine> engine;
    std::mutex logMutex;
    std::vector<std::pair<LogLevel, std::string>> logLines;
    int sink = 0;
};
