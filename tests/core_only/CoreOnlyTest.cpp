// The engine core on the null backend, with no SDL anywhere in the binary: a scene file loads, its objects wake
// and update, a timed sequence waits out game time, an object is destroyed at the end of its frame, the store
// keeps a value, and asking for a picture fails with a clear error rather than a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/RenderBackend.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sequence.h"
#include "platform/store/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

class Ticker : public Component {
    COMPONENT_TYPE(Ticker)
public:
    int updates = 0;
    bool waited = false;
    void Update() override { ++updates; }
    void Start() override { StartSequence(WaitThenFlag()); }
    Sequence WaitThenFlag() {
        co_await WaitSeconds(0.5f);
        waited = true;
    }
};
DEFINE_TYPE(Ticker, TypeBuilder<Ticker>("Ticker").Base<Component>())

TEST(CoreOnly, ASceneRunsFramesSequencesAndTheStoreWithoutAMediaBackend) {
    const fs::path dir = fs::temp_directory_path() / ("atelier-core-only-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Main.json")
        << R"({"objects": [{"name": "Clock", "components": [{"type": "Ticker"}]}, {"name": "Doomed"}]})";
    TypeRegistry::Register(Ticker::Type());
    {
        PreferenceStore store((dir / "prefs.sqlite3").string());
        EngineConfig config;
        config.assetsDir = dir.string();
        Engine engine(config);
        engine.SetPreferenceStore(&store);
        ASSERT_TRUE(engine.LoadFirstScene(engine.SceneFile("Main"))) << engine.FatalMessage();

        Ticker* ticker = engine.FindPath("Clock")->GetComponent<Ticker>();
        ASSERT_NE(ticker, nullptr);
        for (int i = 0; i < 20; ++i) engine.RunFrame(1.0f / 60);
        EXPECT_FALSE(ticker->waited);
        for (int i = 0; i < 20; ++i) engine.RunFrame(1.0f / 60);
        EXPECT_TRUE(ticker->waited);
        EXPECT_GE(ticker->updates, 39);

        engine.Destroy(engine.FindPath("Doomed"));
        EXPECT_NE(engine.FindPath("Doomed"), nullptr);
        engine.RunFrame(1.0f / 60);
        EXPECT_EQ(engine.FindPath("Doomed"), nullptr);

        Preferences::SetInt("kept", 7);
        EXPECT_EQ(Preferences::GetInt("kept"), 7);

        DecodedImage picture;
        std::string error;
        EXPECT_FALSE(ImageCodec::DecodeFile((dir / "none.svg").string(), picture, error));
        EXPECT_NE(error.find("media backend"), std::string::npos) << error;
    }
    fs::remove_all(dir);
}

}  // namespace
