// The girl list of the shipped dressing room is a carousel: the girl at its centre stands larger and in front,
// and the arrows bring the next one there.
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
#include "platform/SceneObject.h"

namespace fs = std::filesystem;

namespace {

const std::string kContent = "Canvas/PanelDollSelection/GirlsList/ScrollGirls/Content";

class GirlCarouselTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("atelier-carousel-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        Settings::Load(std::string(ATELIER_SOURCE_DIR) + "/data/settings.json");
        store_ = std::make_unique<PreferenceStore>((dir_ / "prefs.sqlite3").string());
        EngineConfig cfg;
        cfg.assetsDir = std::string(ATELIER_SOURCE_DIR) + "/data";
        cfg.dataDir = dir_.string();
        engine_ = std::make_unique<Engine>(cfg);
        engine_->SetPreferenceStore(store_.get());
        EventSystem::Install();
        RegisterComponentTypes();
    }
    void TearDown() override {
        engine_.reset();
        store_.reset();
        fs::remove_all(dir_);
    }
    // Runs the lines on the dressing room scene; the scene stays loaded afterwards.
    void Run(const std::string& script) {
        ScriptRunner runner(*engine_, *store_, nullptr);
        std::ostringstream out, errs;
        runner.SetOutput(out, errs);
        std::string error;
        ASSERT_TRUE(runner.LoadText(script, "carousel.script", error)) << error;
        ASSERT_EQ(runner.Run([this] { return engine_->LoadFirstScene(engine_->SceneFile("GameDressUp")); }), 0) << errs.str();
    }
    float Scale(const std::string& girl) const { return engine_->FindPath(kContent + "/" + girl)->GetTransform().localScale.x; }
    std::string Front() const { return engine_->FindPath(kContent)->Children().back()->name; }

    fs::path dir_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(GirlCarouselTest, TheGirlAtTheCentreStandsInFrontAndTheArrowsMoveHer) {
    // No couples yet: the girl list opens, on the middle girl.
    Run("frames 10\nexpect-active Canvas/PanelDollSelection/GirlsList\n");
    EXPECT_EQ(Front(), "Girl2");
    EXPECT_FLOAT_EQ(Scale("Girl2"), 1.0f);
    EXPECT_LT(Scale("Girl1"), 0.9f);
    EXPECT_LT(Scale("Girl3"), 0.9f);

    Run("frames 10\ntap Canvas/PanelDollSelection/GirlsList/BtnNext\nwait 2\n");
    EXPECT_EQ(Front(), "Girl3");
    EXPECT_GT(Scale("Girl3"), Scale("Girl2"));

    Run("frames 10\ntap Canvas/PanelDollSelection/GirlsList/BtnPrev\nwait 1\ntap Canvas/PanelDollSelection/GirlsList/BtnPrev\nwait 2\n");
    EXPECT_EQ(Front(), "Girl1");
    EXPECT_GT(Scale("Girl1"), Scale("Girl2"));
}

}  // namespace
