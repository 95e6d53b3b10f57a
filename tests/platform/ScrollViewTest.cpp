#include <gtest/gtest.h>

#include "SceneTestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

namespace {

// "Strip": a 200x100 viewport centred on the canvas (canvas x 80..280, y 270..370; screen x 120..420,
// y 405..555) over a 600-wide content whose left edge starts at the viewport's left edge. A button sits on the
// content at viewport x 50..150. "Tall": a 100x100 viewport over a 300-high content hanging from its top.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Strip", "rect": {"size": [200, 100]},
     "components": [{"type": "Image"}, {"type": "RectMask"},
                    {"type": "ScrollView", "content": "Canvas/Strip/Content", "vertical": false, "movementType": "Clamped"}],
     "children": [
       {"name": "Content", "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "size": [600, 100]},
        "children": [
          {"name": "Item", "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "pos": [150, 0], "size": [100, 80]},
           "components": [{"type": "Image"}, {"type": "Button"}]}]}]},
    {"name": "Tall", "rect": {"pos": [0, 200], "size": [100, 100]},
     "components": [{"type": "Image"}, {"type": "ScrollView", "content": "Canvas/Tall/Content", "horizontal": false}],
     "children": [
       {"name": "Content", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "size": [100, 300]}}]}
  ]}
]})";

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.LoadScene(kScene)) << world.engine->FatalMessage();
        strip = world.Get<ScrollView>("Canvas/Strip");
        tall = world.Get<ScrollView>("Canvas/Tall");
        content = strip->content.Get();
        ASSERT_TRUE(strip && tall && content);
        world.Frames(1);
    }
    // A touch that goes down, moves through `xs` (one frame each) and stays down.
    void DragThrough(float y, std::initializer_list<float> xs) {
        bool first = true;
        for (float x : xs) {
            if (first) Input::QueueTouchDown(0, {x, y});
            else Input::QueueTouchMove(0, {x, y});
            first = false;
            world.Frames(1);
        }
    }
    void Release(Vec2 at) {
        Input::QueueTouchUp(0, at);
        world.Frames(1);
    }

    SceneTestWorld world;
    ScrollView* strip = nullptr;
    ScrollView* tall = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, DragMovesContentWithTheFingerKeepsItsSpeedAndDoesNotClickTheItemUnderIt) {
    int clicks = 0;
    world.Get<Button>("Canvas/Strip/Content/Item")->AddListener([&] { ++clicks; });
    int changes = 0;
    Vec2 lastSeen{-1, -1};
    strip->AddListener([&](Vec2 n) {
        ++changes;
        lastSeen = n;
    });

    // Pressed on the button; 180 screen pixels left = 120 canvas units.
    DragThrough(480, {400, 340, 280, 220});
    EXPECT_TRUE(strip->IsDragging());
    EXPECT_NEAR(content->anchoredPosition.x, -120.0f, 1e-3f);
    EXPECT_EQ(content->anchoredPosition.y, 0.0f) << "the vertical axis is off";
    EXPECT_LT(strip->velocity.x, -500.0f) << "the finger moved 40 units a frame";

    Release({220, 480});
    EXPECT_FALSE(strip->IsDragging());
    EXPECT_EQ(clicks, 0);
    float afterRelease = content->anchoredPosition.x;
    EXPECT_LT(afterRelease, -120.0f) << "the content glides on after the finger lifts";
    world.Frames(5);
    EXPECT_LT(content->anchoredPosition.x, afterRelease);
    EXPECT_GT(changes, 0);
    EXPECT_NEAR(lastSeen.x, strip->HorizontalNormalizedPosition(), 1e-5f);
}

TEST_F(ScrollViewTest, InertiaKeepsDecelerationRateOfTheSpeedPerSecond) {
    strip->SetHorizontalNormalizedPosition(0.5f);
    ASSERT_NEAR(content->anchoredPosition.x, -200.0f, 1e-3f);
    strip->velocity = {-100, 0};
    world.Frames(60);
    EXPECT_NEAR(strip->velocity.x, -13.5f, 0.05f);
    // The distance is the integral of 100 * 0.135^t over one second, about 43 units.
    EXPECT_GT(content->anchoredPosition.x, -245.0f);
    EXPECT_LT(content->anchoredPosition.x, -240.0f);

    // A push as the carousel arrows give it: (270, 0) moves the content right.
    strip->velocity = strip->velocity + Vec2{270, 0};
    float before = content->anchoredPosition.x;
    world.Frames(10);
    EXPECT_GT(content->anchoredPosition.x, before);

    strip->inertia = false;
    strip->velocity = {-300, 0};
    before = content->anchoredPosition.x;
    world.Frames(3);
    EXPECT_EQ(content->anchoredPosition.x, before) << "without inertia a set speed moves nothing";
    EXPECT_EQ(strip->velocity.x, 0.0f);
}

TEST_F(ScrollViewTest, ClampedContentNeverLeavesTheViewport) {
    strip->velocity = {-5000, 0};
    world.Frames(60);
    EXPECT_NEAR(content->anchoredPosition.x, -400.0f, 1e-3f) << "right edges together";
    EXPECT_NEAR(strip->HorizontalNormalizedPosition(), 1.0f, 1e-5f);
    EXPECT_EQ(strip->velocity.x, 0.0f) << "the speed stops at the edge";

    strip->SetHorizontalNormalizedPosition(0);
    DragThrough(480, {200, 300, 400});  // pulling right, past the left edge
    EXPECT_EQ(content->anchoredPosition.x, 0.0f);
    Release({400, 480});

    // An axis that can't scroll is left where code puts it (a strip moved by code only).
    content->anchoredPosition.y = 30;
    world.Frames(3);
    EXPECT_EQ(content->anchoredPosition.y, 30.0f);
    content->anchoredPosition.y = 0;

    // Content narrower than the viewport rests at the side of its pivot (left here).
    content->sizeDelta.x = 120;
    content->anchoredPosition.x = 50;
    world.Frames(1);
    EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 1e-3f);
    EXPECT_EQ(strip->HorizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollViewTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
    strip->movementType = ScrollMovement::Elastic;
    DragThrough(480, {200, 300, 350});  // 150 px = 100 units past the left edge
    float stretched = content->anchoredPosition.x;
    EXPECT_GT(stretched, 20.0f);
    EXPECT_LT(stretched, 100.0f) << "less than the finger: the band resists";
    Release({350, 480});
    world.Frames(60);
    EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 0.5f);
}

TEST_F(ScrollViewTest, NormalisedPositionRoundTripsWithZeroAtLeftOrBottom) {
    struct Case {
        float value;
        float stripX;  // content x for that horizontal position
        float tallY;  // content y for that vertical position
    };
    for (Case c : {Case{0, 0, 200}, Case{0.3f, -120, 140}, Case{1, -400, 0}}) {
        SCOPED_TRACE(c.value);
        strip->SetHorizontalNormalizedPosition(c.value);
        tall->SetVerticalNormalizedPosition(c.value);
        EXPECT_NEAR(strip->HorizontalNormalizedPosition(), c.value, 1e-5f);
        EXPECT_NEAR(tall->VerticalNormalizedPosition(), c.value, 1e-5f);
        EXPECT_NEAR(content->anchoredPosition.x, c.stripX, 1e-3f);
        EXPECT_NEAR(tall->content->anchoredPosition.y, c.tallY, 1e-3f);
        world.Frames(1);
        EXPECT_NEAR(strip->HorizontalNormalizedPosition(), c.value, 1e-5f) << "a set position is inside: nothing moves it";
    }
    strip->SetHorizontalNormalizedPosition(0);
    strip->velocity = {-200, 0};
    strip->SetHorizontalNormalizedPosition(2.0f);
    EXPECT_NEAR(strip->HorizontalNormalizedPosition(), 1.0f, 1e-5f) << "held to 0..1";
    EXPECT_EQ(strip->velocity.x, 0.0f) << "placing the content stops it";
}

}  // namespace
