// A photo drawn over several frames is the very picture drawn in one go: scaled, turned, mirrored and faded
// sprites, a masked and a part-filled UI image and a plain fill, with frames drawn on the screen between the shares
// and the scene changing meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SizedRasters.h"

namespace {

constexpr int kSide = 300;  // the photo: three times the 100 x 100 screen

class SpreadCaptureTest : public WorldTest {
protected:
    SpreadCaptureTest() : WorldTest({.store = false, .ui = false, .screen = {100, 100}}) {}
    void SetUp() override {
        WorldTest::SetUp();
        Write("pic.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)"
              R"(<rect x="0" y="0" width="50" height="50" fill="#ff0000"/><rect x="50" y="0" width="50" height="50" fill="#0000ff"/>)"
              R"(<circle cx="70" cy="25" r="20" fill="#00ff00" fill-opacity="0.5"/></svg>)");
        StartScene("Photo", R"({"objects": [
          {"name": "Cam", "transform": {"position": [0, 0, -10]},
           "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": [0.9, 0.8, 0.7, 1]}]},
          {"name": "Big", "transform": {"scale": [7.3, 7.3, 1]}, "components": [{"type": "SpriteRenderer", "sprite": "pic.svg"}]},
          {"name": "Turned", "transform": {"position": [1.3, -2.1, 0], "rotation": 33, "scale": [3.1, 2.2, 1]},
           "components": [{"type": "SpriteRenderer", "sprite": "pic.svg", "sortingOrder": 1, "color": [1, 1, 1, 0.6]}]},
          {"name": "Mirrored", "transform": {"position": [-2.6, 3.05, 0], "scale": [2.5, 2.5, 1]},
           "components": [{"type": "SpriteRenderer", "sprite": "pic.svg", "sortingOrder": 2, "flipX": true, "color": [0.5, 1, 0.8, 0.9]}]},
          {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
            {"name": "Veil", "rect": {"pos": [10, -30], "size": [55, 20]}, "components": [{"type": "Image", "color": [0, 0, 0, 0.4]}]},
            {"name": "Strip", "rect": {"pos": [-20, 25], "size": [45, 30]}, "components": [{"type": "RectMask"}], "children": [
              {"name": "Masked", "rect": {"pos": [12, 0], "size": [60, 30]}, "components": [{"type": "Image", "sprite": "pic.svg"}]}]},
            {"name": "Filled", "rect": {"pos": [25, 40], "size": [40, 20]},
             "components": [{"type": "Image", "sprite": "pic.svg", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.6}]}
          ]}
        ]})");
        // The photo's rasters, made for its size as the game makes them before it draws the photo.
        asked = render->PrepareView(Cam(), kSide, kSide);
        for (int i = 0; i < 600 && !engine->GetResources().Sized().Done(asked); ++i) Frames(1);
        ASSERT_TRUE(engine->GetResources().Sized().Done(asked));
    }
    std::vector<std::pair<std::string, int>> asked;
    Camera& Cam() { return *Find("Cam")->GetComponent<Camera>(); }
    DecodedImage Whole() {
        DecodedImage photo;
        std::string error;
        EXPECT_TRUE(render->CaptureView(Cam(), kSide, kSide, photo, error, {}, false)) << error;
        return photo;
    }
    // Draws the spread photo with a screen frame between its steps; `between` runs after the first step.
    DecodedImage Spread(double pixelsPerStep, int& steps, const std::function<void()>& between = {}) {
        std::string error;
        std::unique_ptr<SpreadCapture> capture = render->BeginCaptureView(Cam(), kSide, kSide, error, {}, pixelsPerStep);
        EXPECT_TRUE(capture) << error;
        if (!capture) return {};
        for (int i = 0; i < 100 && !capture->Step(); ++i) {
            if (i == 0 && between) between();
            engine->RunFrame(1.0f / 60);
            engine->Render();
        }
        steps = capture->Steps();
        EXPECT_TRUE(capture->Ok()) << capture->Error();
        return std::move(capture->Picture());
    }
};

TEST_F(SpreadCaptureTest, ThePhotoDrawnInSharesIsThePhotoDrawnInOneGo) {
    struct Case {
        const char* what;
        double pixelsPerStep;
        int fewestSteps;
    };
    const Case cases[] = {
        {"a picture's worth of pixels a step", 0, 2},
        {"a sixth of it a step", kSide * kSide / 6.0, 4},
        // The clear, each draw and fill (one of them inside the mask), the read back.
        {"one draw a step", 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedImage whole = Whole();
        ASSERT_EQ(whole.width, kSide);
        int steps = 0;
        const DecodedImage spread = Spread(c.pixelsPerStep, steps);
        EXPECT_GE(steps, c.fewestSteps);
        ASSERT_EQ(spread.width, kSide);
        ASSERT_EQ(spread.height, kSide);
        EXPECT_TRUE(spread.rgba == whole.rgba) << "the shares made another picture";
    }
}

// The draws keep their textures: sprites and UI images that go, or change their picture, after the photo was
// begun leave it as it was when it was taken.
TEST_F(SpreadCaptureTest, WhatTheSceneDoesMeanwhileLeavesThePhotoAsItWasTaken) {
    const DecodedImage whole = Whole();
    int steps = 0;
    const DecodedImage spread = Spread(kSide * kSide / 4.0, steps, [&] {
        engine->Destroy(Find("Turned"));
        engine->Destroy(Find("Canvas/Strip"));
        Find("Big")->GetComponent<SpriteRenderer>()->sprite.reset();
        engine->GetResources().Sized().Forget(asked);
        engine->GetResources().Sized().DropUnused();
    });
    EXPECT_GE(steps, 3);
    EXPECT_TRUE(spread.rgba == whole.rgba);
    EXPECT_FALSE(Whole().rgba == whole.rgba) << "the scene did change";
}

}  // namespace
