// A window run's scene arrives behind its veil with its pictures still to be made: its first shown frame has
// every picture it draws, made at the size it is drawn; the rest follow off the frame; a picture's size is known
// before it is rasterised; and a picture that can't be made is said and left out without harm.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "../ShippedData.h"
#include "../TestWav.h"
#include "../TestWorld.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/PlatformServices.h"
#include "platform/core/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneReveal.h"
#include "platform/scene/SizedRasters.h"

namespace fs = std::filesystem;

namespace {

// The size read from the file is the size the rasteriser makes, for every picture the game ships and at scales
// a screen asks for (a phone's screen over the 960-pixel reference, a picture drawn larger or smaller).
TEST(MeasureSvgTest, TheSizeReadFromTheFileIsTheSizeTheRasteriserMakes) {
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(ShippedDataDir() + "/art"))
        if (e.path().extension() == ".svg") files.push_back(e.path());
    ASSERT_GT(files.size(), 100u);
    int measured = 0;
    for (const fs::path& file : files) {
        const std::string bytes = TestWorld::Read(file);
        for (float scale : {1.0f, 0.5f, 0.8333f, 1.125f, 1.5f, 2.25f}) {
            int w = 0, h = 0;
            if (!ImageCodec::MeasureSvg(file.string(), bytes, scale, w, h)) continue;
            ++measured;
            DecodedImage image;
            std::string error;
            ASSERT_TRUE(ImageCodec::DecodeFileBytes(file.string(), bytes, image, error, scale, false)) << error;
            EXPECT_EQ(std::make_tuple(w, h), std::make_tuple(image.width, image.height)) << file << " at " << scale;
        }
    }
    EXPECT_GT(measured, static_cast<int>(files.size()) * 5);

    int w = -1, h = -1;
    const std::string unsized = R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)";
    EXPECT_FALSE(ImageCodec::MeasureSvg("a.svg", unsized, 1, w, h)) << "the rasteriser measures a drawing with no size itself";
    EXPECT_FALSE(ImageCodec::MeasureSvg("a.svg", R"(<svg width="90000" height="10"></svg>)", 1, w, h));
    EXPECT_FALSE(ImageCodec::MeasureSvg("a.png", R"(<svg width="9" height="10"></svg>)", 1, w, h));
    EXPECT_FALSE(ImageCodec::MeasureSvg("a.svg", R"(<svg width="9" height="10"></svg>)", 0, w, h));
    EXPECT_EQ(std::make_tuple(w, h), std::make_tuple(0, 0));
}

// The data folder read as the desktop reads it, noting which thread read or looked up each file.
class WatchedFiles : public PlatformServices, public AssetFiles {
public:
    std::string DataDir() const override { return ""; }
    std::string CacheDir() const override { return ""; }
    std::string PicturesDir(const std::string& album) const override { return album; }
    std::string AssetsDir() const override { return ""; }
    const AssetFiles& Assets() const override { return *this; }
    bool OpenURL(const std::string&) override { return false; }
    bool PermissionGranted(const std::string&) const override { return true; }

    bool Read(const std::string& path, std::string& bytes, std::string& error) const override {
        {
            std::lock_guard lock(mutex_);
            reads_.push_back({path, std::this_thread::get_id()});
        }
        return folder_.Read(path, bytes, error);
    }
    bool Exists(const std::string& path) const override {
        {
            std::lock_guard lock(mutex_);
            reads_.push_back({path, std::this_thread::get_id()});
        }
        return folder_.Exists(path);
    }
    std::vector<std::string> List(const std::string& folder) const override { return folder_.List(folder); }

    // The files ending in `suffix` that were read or looked up, in order: by any thread, or by `thread` only.
    std::vector<std::string> Touched(const std::string& suffix, std::optional<std::thread::id> thread = std::nullopt) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (auto& [path, by] : reads_)
            if ((!thread || by == *thread) && path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(path);
        return out;
    }

private:
    FolderAssetFiles folder_;
    mutable std::mutex mutex_;
    mutable std::vector<std::pair<std::string, std::thread::id>> reads_;
};

// A 200 x 200 window screen under a camera of half-height 5 (20 pixels a unit). "Shown" is drawn at twice its
// own size, "Own" at its own; "Hidden" is not drawn at first. Each picture is red on its left half, blue on its
// right.
class SceneRevealTest : public WorldTest {
protected:
    SceneRevealTest() : WorldTest({.store = false, .ui = false, .screen = {200, 200}}) {}
    void SetUp() override {
        WorldTest::SetUp();
        config.fixedStep = false;
        RestartEngine();
        for (const char* name : {"shown.svg", "own.svg", "hidden.svg", "later.svg"})
            Write(
                name,
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
                R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/><rect x="20" y="0" width="20" height="20" fill="#0000ff"/></svg>)");
        StartScene("Before", R"({"objects": [{"name": "Cam", "transform": {"position": [0, 0, -10]},
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": [1, 1, 1, 1]}]}]})");
        Write("scenes/Pictures.json", R"({"objects": [
          {"name": "Cam", "transform": {"position": [0, 0, -10]},
           "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": [1, 1, 1, 1]}]},
          {"name": "Shown", "transform": {"position": [-2, 2, 0], "scale": [10, 10, 1]},
           "components": [{"type": "SpriteRenderer", "sprite": "shown.svg"}]},
          {"name": "Own", "transform": {"position": [-2, -2, 0], "scale": [5, 5, 1]},
           "components": [{"type": "SpriteRenderer", "sprite": "own.svg"}]},
          {"name": "Hidden", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "hidden.svg"}]}
        ]})");
    }
    // A frame as a window draws it; true when it drew anything of the scene (not only the veil).
    bool Frame() {
        render->lastDrawCount = 0;
        engine->RunFrame(1.0f / 60);
        engine->Render();
        return render->lastDrawCount > 0;
    }
    const Sprite& SpriteOf(const std::string& path) { return *Get<SpriteRenderer>(path)->sprite; }
    std::tuple<int, int, int> Pixel(int x, int y) {
        DecodedImage screen;
        EXPECT_TRUE(ReadScreen(screen));
        const size_t i = (static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 4;
        return {screen.rgba[i], screen.rgba[i + 1], screen.rgba[i + 2]};
    }
    bool ReadScreen(DecodedImage& out) { return render->Backend().ReadPixels(out); }
};

TEST_F(SceneRevealTest, TheFirstShownFrameHasEveryPictureItDrawsAtItsSizeAndTheRestFollow) {
    engine->LoadScene("Pictures");
    bool shown = false;
    bool sawVeiledArrival = false;
    for (int i = 0; i < 600 && !shown; ++i) {
        shown = Frame() && engine->ActiveScene()->Name() == "Pictures";
        if (!shown && engine->ActiveScene()->Name() == "Pictures") {
            sawVeiledArrival = true;
            EXPECT_TRUE(engine->SceneRevealPending());
        }
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(shown);
    EXPECT_TRUE(sawVeiledArrival) << "the scene waited behind the veil for its pictures";
    EXPECT_FALSE(engine->SceneRevealPending());
    EXPECT_EQ(render->lastScaledCount, 0) << "every picture of the first frame drawn 1:1";

    // "Shown" (drawn 80 x 40) was made at that size only; "Own" (40 x 20) has its own pixels.
    SizedRasters& sized = engine->GetResources().Sized();
    EXPECT_NE(sized.Ready(SpriteOf("Shown"), 80, 40).texture, nullptr);
    EXPECT_FALSE(SpriteOf("Own").pixelsPending);
    ASSERT_NE(SpriteOf("Own").texture, nullptr);
    // Under the veil that opens: the halves where they belong, red left and blue right, sharp at the middle.
    engine->Render();
    auto [r0, g0, b0] = Pixel(59, 60);
    auto [r1, g1, b1] = Pixel(60, 60);
    EXPECT_GT(r0, b0);
    EXPECT_GT(b1, r1);

    // What no frame showed is made off the frame, and its size was right all along.
    const Sprite& hidden = *Get<SpriteRenderer>("Hidden")->sprite;
    EXPECT_EQ(std::make_tuple(hidden.rect.w, hidden.rect.h), std::make_tuple(40.0f, 20.0f));
    for (int i = 0; i < 600 && hidden.pixelsPending; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(hidden.pixelsPending);
    EXPECT_NE(hidden.texture, nullptr);
    EXPECT_EQ(hidden.AlphaAt(0.25f, 0.5f), 255);
    EXPECT_TRUE(log.Errors().empty());
}

// The frames that build and show a window run's scene read no file and look none up: the loading thread read
// the scene, its templates, its animation clips and sounds and the sizes of its pictures, and the pictures' pixels are made
// off the frame, also for a picture the scene shows only after its first frame (as one a Start sets, or a list
// laid out a frame late).
TEST_F(SceneRevealTest, TheMainThreadTouchesNoFileWhileASceneLoadsAndShows) {
    Write("templates/Framed.json", R"({"name": "Framed", "transform": {"position": [-2, -2, 0], "scale": [5, 5, 1]},
        "components": [{"type": "SpriteRenderer", "sprite": "own.svg"}, {"type": "Animator", "clips": ["clips/still.json"]},
                       {"type": "AudioSource", "clip": "sounds/tick.wav"}]})");
    WriteSilentWav(dir / "sounds/tick.wav", 0.25f);
    Write("clips/still.json", R"({"loop": true, "tracks": [{"path": "", "property": "rotation", "keys": [[0, 0], [1, 0]]}]})");
    Write("later.svg", TestWorld::Read(dir / "shown.svg"));
    Write("scenes/Watched.json", R"({"objects": [
      {"name": "Cam", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": [1, 1, 1, 1]}]},
      {"name": "Shown", "transform": {"position": [-2, 2, 0], "scale": [10, 10, 1]},
       "components": [{"type": "SpriteRenderer", "sprite": "shown.svg"}]},
      {"name": "Own", "template": "Framed"},
      {"name": "Hidden", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "hidden.svg"}]},
      {"name": "Later", "active": false, "transform": {"position": [2.5, 2.5, 0], "scale": [10, 10, 1]},
       "components": [{"type": "SpriteRenderer", "sprite": "later.svg"}]}
    ]})");
    auto files = std::make_shared<WatchedFiles>();
    Application::SetServices(files);
    const std::thread::id mainThread = std::this_thread::get_id();

    engine->LoadScene("Watched");
    bool shown = false, later = false;
    for (int i = 0; i < 600 && !shown; ++i) {
        shown = Frame() && engine->ActiveScene()->Name() == "Watched";
        if (!shown && !later && engine->ActiveScene()->Name() == "Watched") {
            Find("Later")->SetActive(true);
            later = true;
        }
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(shown);
    ASSERT_TRUE(later);
    EXPECT_EQ(render->lastScaledCount, 0) << "every picture of the first shown frame drawn 1:1";
    EXPECT_NE(engine->GetResources().Sized().Ready(SpriteOf("Later"), 80, 40).texture, nullptr);
    ASSERT_NE(Get<Animator>("Own"), nullptr);
    EXPECT_TRUE(Get<Animator>("Own")->IsInState("still"));
    ASSERT_NE(Get<AudioSource>("Own")->clip, nullptr);
    EXPECT_NEAR(Get<AudioSource>("Own")->clip->length, 0.25f, 0.01f);
    const Sprite& hidden = SpriteOf("Hidden");
    EXPECT_EQ(std::make_tuple(hidden.rect.w, hidden.rect.h), std::make_tuple(40.0f, 20.0f));
    for (int i = 0; i < 600 && hidden.pixelsPending; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(hidden.pixelsPending);

    EXPECT_EQ(files->Touched("", mainThread), std::vector<std::string>{});
    for (const char* file : {"scenes/Watched.json", "templates/Framed.json", "clips/still.json", "sounds/tick.wav", "shown.svg", "own.svg",
                             "hidden.svg", "later.svg"})
        EXPECT_FALSE(files->Touched(file).empty()) << file << " was read, off the main thread";
    EXPECT_TRUE(log.Errors().empty());
}

// A scene that shows more once its first pictures are there is asked for once more, not at every frame: a picture
// whose size moves on every frame would otherwise keep the veil closed to the end of the wait.
TEST_F(SceneRevealTest, APictureWhoseSizeMovesOnEveryFrameIsAskedForOnceMoreOnly) {
    StartScene("Moving", R"({"objects": [
      {"name": "Cam", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": [1, 1, 1, 1]}]},
      {"name": "Mover", "transform": {"scale": [10, 10, 1]}, "components": [{"type": "SpriteRenderer", "sprite": "shown.svg"}]}
    ]})");
    Resources& res = engine->GetResources();
    Transform& mover = Find("Mover")->GetTransform();
    SceneReveal reveal;
    reveal.Begin();
    reveal.Ask(res, *render);
    bool finished = false;
    for (int i = 0; i < 2000 && !finished; ++i) {
        mover.localScale.x += 0.25f;  // a pixel or two wider at every frame
        mover.localScale.y += 0.25f;
        engine->RunFrame(1.0f / 60);
        finished = reveal.Finish(res, render.get());
        if (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(finished);
    EXPECT_EQ(reveal.Asked(), 2u) << "its size at the first frame, and once more its size then";
}

// A picture whose file went away before it was made: said once, drawn as nothing, the frame goes on; a hit test
// on a picture not made yet makes its mask first.
TEST_F(SceneRevealTest, APictureThatCantBeMadeIsSaidAndLeftOutAndAHitTestMakesItsMask) {
    Resources& res = engine->GetResources();
    std::string error;
    auto gone = res.LoadSprite("hidden.svg", {}, error);
    auto touched = res.LoadSprite("own.svg", {}, error);
    ASSERT_TRUE(gone && touched) << error;
    ASSERT_TRUE(gone->pixelsPending && touched->pixelsPending);
    EXPECT_EQ(res.PendingSprites(), 2u);
    fs::remove(dir / "hidden.svg");
    EXPECT_FALSE(res.Realise(*gone));
    EXPECT_FALSE(gone->pixelsPending);
    EXPECT_EQ(gone->texture, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "hidden.svg"), 1);
    EXPECT_FALSE(res.Realise(*gone));  // asked again: nothing more to say
    EXPECT_EQ(log.Count(LogLevel::Error, "hidden.svg"), 1);

    auto* r = Find("Cam")->AddComponent<SpriteRenderer>();
    r->sprite = touched;
    const Vec2 units = touched->SizeUnits();
    EXPECT_TRUE(r->ContainsWorldPoint({-units.x / 4, 0}, true, 128));
    EXPECT_FALSE(touched->pixelsPending);
    EXPECT_EQ(touched->AlphaAt(0.25f, 0.5f), 255);
    EXPECT_EQ(res.PendingSprites(), 0u);
}

}  // namespace
