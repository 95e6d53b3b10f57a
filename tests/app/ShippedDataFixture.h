#pragma once
// The game's own data folder in a scratch data folder, run through automation scripts: for tests of the scenes
// as shipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/Registration.h"
#include "app/ScriptRunner.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/PreferenceStore.h"

class ShippedDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("atelier-shipped-" + std::to_string(getpid()) + "-" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        Settings::Load(std::string(ATELIER_SOURCE_DIR) + "/data/settings.json");
        store_ = std::make_unique<PreferenceStore>((dir_ / "prefs.sqlite3").string());
        EngineConfig cfg;
        cfg.assetsDir = std::string(ATELIER_SOURCE_DIR) + "/data";
        engine_ = std::make_unique<Engine>(cfg);
        engine_->SetPreferenceStore(store_.get());
        EventSystem::Install();
        RegisterComponentTypes();
    }
    void TearDown() override {
        engine_.reset();
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Runs the script on the scene `scene`, loaded anew; the scene stays loaded afterwards. Returns the runner's
    // exit code; `err` gets what it reported.
    int RunOn(const std::string& scene, const std::string& script, std::string& err) {
        ScriptRunner runner(*engine_, *store_, nullptr);
        std::ostringstream out, errs;
        runner.SetOutput(out, errs);
        std::string error;
        if (!runner.LoadText(script, scene + ".script", error)) {
            err = error;
            return ScriptRunner::kBadScript;
        }
        const int rc = runner.Run([this, &scene] { return engine_->LoadFirstScene(engine_->SceneFile(scene)); });
        err = errs.str();
        return rc;
    }

    std::filesystem::path dir_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<Engine> engine_;
};
