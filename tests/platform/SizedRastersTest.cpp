// Pictures drawn at the size they are shown: a view that holds still is drawn 1:1 once its rasters are made (on
// the frame they are due in a fixed-step run, as soon as they are ready in a window), a size that keeps changing
// is not chased, the cache stays within its bytes, a picture taken at another size draws its pictures for that
// size, and a window's game screen fits its pixels.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "../TestWorld.h"
#include "platform/core/BackgroundTasks.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SizedRasters.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/Image.h"

namespace {

// A 200 x 200 screen under a camera of half-height 5 (20 pixels a unit); the picture is 100 x 50 at 100 pixels a
// unit (1 x 0.5 units), drawn 20 x 10: a fifth of its own size. Left half red, right half blue.
class SizedRastersTest : public WorldTest {
protected:
    SizedRastersTest() : WorldTest({.store = false, .ui = false, .screen = {200, 200}}) {}
    void SetUp() override {
        WorldTest::SetUp();
        Write(
            "pic.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)"
            R"(<rect x="0" y="0" width="50" height="50" fill="#ff0000"/><rect x="50" y="0" width="50" height="50" fill="#0000ff"/></svg>)");
        StartPic();
    }
    void StartPic() {
        StartScene("Pic", R"({"objects": [
          {"name": "Cam", "transform": {"position": [0, 0, -10]},
           "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": [1, 1, 1, 1]}]},
          {"name": "Pic", "components": [{"type": "SpriteRenderer", "sprite": "pic.svg"}]}
        ]})");
    }
    void Draw(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->RunFrame(1.0f / 60);
            engine->Render();
        }
    }
    // The frames from a new size to its raster in a fixed-step run: held still until it is asked for, then due.
    void Settle() { Draw(SizedRasters::kSteadyFrames + static_cast<int>(SizedRasters::kDueFrames)); }
    SizedRasters& Sized() { return engine->GetResources().Sized(); }
    void SetScale(float s) { Find("Pic")->GetTransform().localScale = {s, s, 1}; }
};

TEST_F(SizedRastersTest, AViewThatHoldsStillIsDrawnOneToOneOnceItsPictureIsMadeForItsSize) {
    Draw(1);
    EXPECT_EQ(render->lastDrawCount, 1);
    EXPECT_EQ(render->lastScaledCount, 1) << "drawn from its own 100 x 50 texture at 20 x 10";
    Settle();
    EXPECT_EQ(render->lastScaledCount, 0);
    EXPECT_EQ(Sized().Count(), 1u);
    EXPECT_EQ(Sized().Bytes(), 20u * 10u * 4u);

    // Twice the size on screen (40 x 20), then back: the first size is still there and comes back at once.
    SetScale(2);
    Draw(1);
    EXPECT_EQ(render->lastScaledCount, 1) << "the old raster, enlarged, until the new one is made";
    Settle();
    EXPECT_EQ(render->lastScaledCount, 0);
    EXPECT_EQ(Sized().Count(), 2u);
    SetScale(1);
    Draw(1);
    EXPECT_EQ(render->lastScaledCount, 0);

    // Sharp edges at the size it is shown: the middle of the 40 x 20 picture goes from red to blue in one pixel.
    SetScale(2);
    Draw(1);
    DecodedImage screen;
    ASSERT_TRUE(render->Capture(screen));
    auto px = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 4;
        return std::tuple<int, int, int>{screen.rgba[i], screen.rgba[i + 1], screen.rgba[i + 2]};
    };
    EXPECT_EQ(px(99, 100), std::make_tuple(255, 0, 0));
    EXPECT_EQ(px(100, 100), std::make_tuple(0, 0, 255));
}

TEST_F(SizedRastersTest, ASizeThatChangesEveryFrameIsNotChased) {
    for (int i = 0; i < 30; ++i) {
        SetScale(1.0f + 0.05f * static_cast<float>(i));
        Draw(1);
    }
    EXPECT_EQ(Sized().Count(), 0u);
    EXPECT_EQ(Sized().Pending(), 0u);
    // Come to rest: then it is made.
    Settle();
    EXPECT_EQ(Sized().Count(), 1u);
    EXPECT_EQ(render->lastScaledCount, 0);
}

TEST_F(SizedRastersTest, TheCacheStaysWithinItsBytesAndOnePictureWithinTwiceTheScreen) {
    // Sizes of 1300 x 650 and up, each held still in turn: 3.4 MB apiece, past the budget after ten.
    const size_t budget = Sized().BudgetBytes();
    for (int i = 0; i < 14; ++i) {
        SetScale(65.0f + 0.4f * static_cast<float>(i));
        Settle();
        EXPECT_EQ(render->lastScaledCount, 0) << "size " << i;
        EXPECT_LE(Sized().Bytes(), budget) << "size " << i;
    }
    EXPECT_LT(Sized().Count(), 14u) << "the least recently drawn went";
    // Far past what one picture may hold: it is made as large as allowed, and drawn enlarged from that.
    SetScale(400);
    Settle();
    EXPECT_EQ(render->lastScaledCount, 1);
    EXPECT_LE(Sized().Bytes(), budget);
}

TEST_F(SizedRastersTest, APictureTakenLargerDrawsItsPicturesForItsSizeAndKeepsNoneOfThem) {
    Settle();
    const size_t before = Sized().Count();
    Camera* cam = Get<Camera>("Cam");
    DecodedImage photo;
    std::string error;
    ASSERT_TRUE(render->CaptureView(*cam, 800, 800, photo, error)) << error;
    ASSERT_EQ(photo.width, 800);
    ASSERT_EQ(photo.height, 800);
    EXPECT_FALSE(cam->targetTexture) << "the camera draws to the screen again";
    EXPECT_EQ(Sized().Count(), before);
    // 80 pixels a unit: the picture is 80 x 40 about the centre, red then blue, with a one-pixel seam.
    auto px = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * 800 + static_cast<size_t>(x)) * 4;
        return std::tuple<int, int, int>{photo.rgba[i], photo.rgba[i + 1], photo.rgba[i + 2]};
    };
    EXPECT_EQ(px(399, 400), std::make_tuple(255, 0, 0));
    EXPECT_EQ(px(400, 400), std::make_tuple(0, 0, 255));
    EXPECT_EQ(px(361, 381), std::make_tuple(255, 0, 0));
    EXPECT_EQ(px(358, 400), std::make_tuple(255, 255, 255));
    // The screen carries on as it was.
    Draw(1);
    EXPECT_EQ(render->lastScaledCount, 0);
}

TEST_F(SizedRastersTest, APictureCanHaveItsPicturesMadeOffTheFrameAndDrawnOnceTheyAreReady) {
    Settle();
    const size_t before = Sized().Count();
    Camera* cam = Get<Camera>("Cam");
    constexpr int kDue = 4;
    auto asked = render->PrepareView(*cam, 800, 800, {}, kDue);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(Sized().Done(asked)) << "on its way, not made in this frame";
    // Budgets of later frames (the screen's) do not push it out before it is used.
    Draw(kDue - 1);
    EXPECT_FALSE(Sized().Done(asked)) << "a fixed-step run has it on the frame it is due";
    Draw(1);
    ASSERT_TRUE(Sized().Done(asked));
    DecodedImage photo;
    std::string error;
    ASSERT_TRUE(render->CaptureView(*cam, 800, 800, photo, error, {}, false)) << error;
    auto px = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * 800 + static_cast<size_t>(x)) * 4;
        return std::tuple<int, int, int>{photo.rgba[i], photo.rgba[i + 1], photo.rgba[i + 2]};
    };
    EXPECT_EQ(px(399, 400), std::make_tuple(255, 0, 0));
    EXPECT_EQ(px(400, 400), std::make_tuple(0, 0, 255));
    Sized().Forget(asked);
    EXPECT_EQ(Sized().Count(), before);
}

// A fixed-step run draws a raster on the frame it is due, kDueFrames after the frame that asked for it, in every
// run: not a frame sooner though the workers had all the time they needed, nor later though they had none.
TEST_F(SizedRastersTest, AFixedStepRunDrawsTheRasterOnTheFrameItIsDueInEveryRun) {
    std::vector<int> arrivals;
    for (const bool slowFrames : {false, true}) {
        SCOPED_TRACE(slowFrames ? "frames slower than the raster" : "frames as fast as they go");
        if (slowFrames) {
            RestartEngine();
            StartPic();
        }
        SetScale(40);  // 800 x 400: a raster of some milliseconds
        int arrived = 0;
        for (int frame = 1; frame <= 30 && !arrived; ++frame) {
            Draw(1);
            if (render->lastScaledCount == 0) arrived = frame;
            if (slowFrames) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        arrivals.push_back(arrived);
    }
    const int due = SizedRasters::kSteadyFrames + static_cast<int>(SizedRasters::kDueFrames);
    EXPECT_EQ(arrivals, (std::vector<int>{due, due}));
}

// A window run draws a raster on the first frame after it is ready, however long before it would be due.
TEST_F(SizedRastersTest, AWindowRunDrawsTheRasterAsSoonAsItIsReady) {
    config.fixedStep = false;
    RestartEngine();
    StartPic();
    // The window's first frame waits for its pictures behind the veil, which then opens.
    for (int i = 0; i < 600 && (engine->SceneLoadPending() || render->lastDrawCount == 0); ++i) {
        Draw(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(engine->SceneLoadPending());
    SetScale(3);
    Draw(SizedRasters::kSteadyFrames);
    EXPECT_EQ(render->lastScaledCount, 1) << "asked for on this frame";
    engine->Background().WaitIdle();
    Draw(1);
    EXPECT_EQ(render->lastScaledCount, 0);
}

// A round picture with 4-fold symmetry (a red bar right and left, a blue one up and down) on a canvas of the
// screen's own size, 100 pixels a side, turning: once its size holds still it is drawn from rasters made turned,
// unturned and 1:1, the step nearest its angle, and a turn by a quarter circle shows the same step.
class TurnedRastersTest : public WorldTest {
protected:
    TurnedRastersTest() : WorldTest({.store = false, .ui = false, .screen = {200, 200}}) {}
    void SetUp() override {
        WorldTest::SetUp();
        Write(
            "cross.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50" viewBox="0 0 50 50">)"
            R"(<rect x="5" y="22" width="40" height="6" fill="#ff0000"/><rect x="22" y="5" width="6" height="40" fill="#0000ff"/></svg>)");
        StartScene("Turn", R"({"objects": [
          {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "referenceResolution": [200, 200]}], "children": [
            {"name": "Cross", "rect": {"size": [100, 100]}, "components": [{"type": "Image", "sprite": "cross.svg", "turnSymmetry": 4}]}]}
        ]})");
    }
    void Draw(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->RunFrame(1.0f / 60);
            engine->Render();
        }
    }
    void Turn(float deg) { Find("Canvas/Cross")->GetTransform().localRotation = deg; }
    // The colour at a screen pixel.
    std::tuple<int, int, int> At(int x, int y) {
        DecodedImage screen;
        EXPECT_TRUE(render->Capture(screen));
        const size_t i = (static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 4;
        return {screen.rgba[i], screen.rgba[i + 1], screen.rgba[i + 2]};
    }
    SizedRasters& Sized() { return engine->GetResources().Sized(); }
};

TEST_F(TurnedRastersTest, ATurningRoundPictureIsDrawnFromStepsMadeTurnedForItsSize) {
    // Turning a little every frame at a size that holds still: the steps of one quarter turn are asked for together.
    for (int i = 0; i < SizedRasters::kSteadyFrames + static_cast<int>(SizedRasters::kDueFrames); ++i) {
        Turn(static_cast<float>(i) * 0.75f);
        Draw(1);
    }
    const int steps = Sized().TurnSteps(*engine->FindComponent<Image>()->sprite, 100, 4);
    EXPECT_EQ(steps, 64) << "a quarter turn in 0.75 degree steps would be 120; a set has at most 64";
    EXPECT_EQ(Sized().Count(), static_cast<size_t>(steps));
    EXPECT_EQ(render->lastScaledCount, 0) << "a step made for 100 pixels is drawn at its own size";
    // Turned by 30 degrees clockwise on screen, as the renderer turns it: the red bar runs down to the right of
    // the middle, the blue one down to the left.
    const auto red = std::make_tuple(255, 0, 0), blue = std::make_tuple(0, 0, 255);
    Turn(-30);  // the transform turns counter-clockwise
    Draw(1);
    EXPECT_EQ(At(100 + 26, 100 + 15), red);
    EXPECT_EQ(At(100 - 15, 100 + 26), blue);
    // A quarter turn more looks the same: the same step, nothing new made.
    Turn(-120);
    Draw(1);
    EXPECT_EQ(At(100 + 26, 100 + 15), red);
    EXPECT_EQ(Sized().Count(), static_cast<size_t>(steps));
}

TEST_F(TurnedRastersTest, NoStepsForASizeThatKeepsChangingOrASymmetryOutOfRange) {
    for (int i = 0; i < 20; ++i) {
        Turn(static_cast<float>(i));
        Find("Canvas/Cross")->GetTransform().localScale = {1.0f + 0.05f * static_cast<float>(i), 1.0f + 0.05f * static_cast<float>(i), 1};
        Draw(1);
    }
    EXPECT_EQ(Sized().Count(), 0u);
    EXPECT_EQ(Sized().Pending(), 0u);
    for (int symmetry : {0, 1, 361, -4}) {
        engine->FindComponent<Image>()->turnSymmetry = symmetry;
        Draw(SizedRasters::kSteadyFrames + static_cast<int>(SizedRasters::kDueFrames));
        EXPECT_EQ(Sized().Pending(), 0u) << symmetry;
        EXPECT_LE(Sized().Count(), 1u) << symmetry << ": at most the picture at its size, drawn turned";
    }
}

TEST(SdlPlatformFit, TheGameScreenIsTheLargestNineBySixteenAreaOfTheWindow) {
    struct Case {
        int ow, oh, w, h;
    };
    for (auto c : {Case{540, 960, 540, 960}, Case{1080, 1920, 1080, 1920}, Case{1280, 2000, 1125, 2000}, Case{1920, 1080, 608, 1080},
                   Case{1080, 2400, 1080, 1920}, Case{1, 1, 1, 1}}) {
        int w = 0, h = 0;
        SdlPlatform::FitScreen(c.ow, c.oh, 9, 16, w, h);
        EXPECT_EQ(w, c.w) << c.ow << "x" << c.oh;
        EXPECT_EQ(h, c.h) << c.ow << "x" << c.oh;
    }
}

}  // namespace
