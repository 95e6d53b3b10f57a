#pragma once
// An engine over a fresh data folder that a test fills with scene and template files; no store, no UI events and
// only the types a test registers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../TestWorld.h"
#include "platform/scene/SceneLoader.h"

class EngineFixture : public WorldTest {
protected:
    EngineFixture() : WorldTest({.store = false, .ui = false, .components = false}) {
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
    }

    std::string WriteScene(const std::string& name, const std::string& text) { return Write("scenes/" + name + ".json", text); }
    void WriteTemplate(const std::string& name, const std::string& text) { Write("templates/" + name + ".json", text); }
};
