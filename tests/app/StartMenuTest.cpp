// The start menu scene as shipped: its buttons open the store pages and start the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/Registration.h"
#include "app/ScriptRunner.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

class StartMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("atelier-start-" + std::to_string(getpid()));
        fs::create_directories(dir_);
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
        Application::OverridePlatform(RuntimePlatform::Other);
        engine_.reset();
        store_.reset();
        fs::remove_all(dir_);
    }
    int Run(const std::string& script, std::string& err) {
        ScriptRunner runner(*engine_, *store_, nullptr);
        std::ostringstream out, errs;
        runner.SetOutput(out, errs);
        std::string error;
        if (!runner.LoadText(script, "start.script", error)) {
            err = error;
            return ScriptRunner::kBadScript;
        }
        int rc = runner.Run([this] { return engine_->LoadFirstScene(engine_->SceneFile("Start")); });
        err = errs.str();
        return rc;
    }
    fs::path dir_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(StartMenuTest, StoreButtonsOpenTheAddressesOfThePlatform) {
    struct Case {
        RuntimePlatform platform;
        std::string rate, more;
    };
    const Case cases[] = {
        {RuntimePlatform::Other, Settings::GetString("gameStoreWeb"), Settings::GetString("makerStoreWeb")},
        {RuntimePlatform::Android, Settings::GetString("gameStoreAndroid"), Settings::GetString("makerStoreAndroid")},
        {RuntimePlatform::IPhone, Settings::GetString("gameStoreIPhone"), Settings::GetString("makerStoreIPhone")},
    };
    for (const Case& c : cases) {
        Application::OverridePlatform(c.platform);
        ASSERT_FALSE(c.rate.empty());
        std::string err;
        EXPECT_EQ(Run("tap Canvas/BtnRate\nexpect-log Open URL: " + c.rate + "\ntap Canvas/BtnMoreGames\nexpect-log Open URL: " + c.more + "\n",
                      err),
                  0)
            << err;
        TearDown();
        SetUp();
    }
}

TEST_F(StartMenuTest, PlayGoesToTheDressingRoomAndCloseQuits) {
    std::string err;
    EXPECT_EQ(Run("expect-scene Start\ntap Canvas/BtnPlay\nframes 1\nexpect-scene GameDressUp\n", err), 0) << err;
    TearDown();
    SetUp();
    EXPECT_EQ(Run("tap Canvas/BtnClose\n", err), 0) << err;
    EXPECT_TRUE(engine_->QuitRequested());
}

}  // namespace
