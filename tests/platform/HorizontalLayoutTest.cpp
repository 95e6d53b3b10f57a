/*
 * Loads a small canvas scene and checks where a HorizontalLayout puts the children of a 300x50
 * row. SetUp loads the scene, keeps a plain pointer to the layout and runs one frame, so the tests
 * start from a row already laid out. One test changes a field and calls Relayout itself; the other
 * also changes the scene and lets the next frame pick that up.
 */
#include <gtest/gtest.h>

#include "SceneTestWorld.h"
#include "platform/ui/HorizontalLayout.h"

namespace {

// A 300x50 row centred on the canvas (canvas x 30..330, y 295..345) with padding 10 left/right and 5
// top/bottom. Its children differ in size, pivot and anchors; B starts hidden.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Row", "rect": {"size": [300, 50]},
     "components": [{"type": "HorizontalLayout", "spacing": 4, "padding": [10, 10, 5, 5]}],
     "children": [
       {"name": "A", "rect": {"size": [40, 20]}},
       {"name": "B", "active": false, "rect": {"size": [60, 20]}},
       {"name": "C", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0, 1], "size": [30, 40]}},
       {"name": "D", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "size": [50, 10]}}]}
  ]}
]})";

class HorizontalLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.LoadScene(kScene)) << world.engine->FatalMessage();
        layout = world.Get<HorizontalLayout>("Canvas/Row");
        ASSERT_TRUE(layout);
        world.Frames(1);
    }
    Rect At(const char* child) { return world.Find(std::string("Canvas/Row/") + child)->GetRectTransform()->CanvasRect(); }
    void ExpectAt(const char* child, float x, float y) {
        Rect r = At(child);
        EXPECT_NEAR(r.x, x, 1e-3f) << child;
        EXPECT_NEAR(r.y, y, 1e-3f) << child;
    }
    SceneTestWorld world;
    HorizontalLayout* layout = nullptr;
};

TEST_F(HorizontalLayoutTest, PlacesActiveChildrenLeftToRightByAlignment) {
    // Padding leaves x 40..320 and y 300..340. A, C and D take 40 + 30 + 50 plus two gaps of 4, so
    // 128 of the 280 units; the spare 152 puts A at 40, 116 (half of it) or 192. C is 40 high and
    // fills the height, so its y stays 300.
    struct Case {
        TextAnchor alignment;
        float ax, ay, cx, cy, dx, dy;  // bottom-left corners in canvas units
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 40, 320, 84, 300, 118, 330},
        {TextAnchor::MiddleCenter, 116, 310, 160, 300, 194, 315},
        {TextAnchor::LowerRight, 192, 300, 236, 300, 270, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        layout->childAlignment = c.alignment;
        layout->Relayout();
        ExpectAt("A", c.ax, c.ay);
        ExpectAt("C", c.cx, c.cy);
        ExpectAt("D", c.dx, c.dy);
        EXPECT_NEAR(At("D").w, 50.0f, 1e-3f) << "children keep their own size";
    }
}

TEST_F(HorizontalLayoutTest, FollowsShownAndHiddenChildrenEveryFrameAndIgnoresScale) {
    world.Find("Canvas/Row/B")->SetActive(true);
    world.Frames(1);
    // A ends at 80, so B starts at 84, C at 84 + 60 + 4 = 148 and D at 148 + 30 + 4 = 182.
    ExpectAt("B", 84, 320);
    ExpectAt("C", 148, 300);
    ExpectAt("D", 182, 330);

    world.Find("Canvas/Row/B")->SetActive(false);
    world.Find("Canvas/Row/A")->GetTransform().localScale = {1.3f, 1.3f, 1};  // a pulsing button
    world.Frames(1);
    // Counting A's scale would make it 52 wide and push C to 96.
    ExpectAt("C", 84, 300);

    layout->fitWidth = true;
    world.Find("Canvas/Row/B")->SetActive(true);
    layout->Relayout();
    // 180 of children, three gaps of 4 and 20 of padding make 212.
    EXPECT_NEAR(world.Find("Canvas/Row")->GetRectTransform()->Size().x, 212.0f, 1e-3f);
    EXPECT_NEAR(layout->PreferredWidth(), 212.0f, 1e-3f);
}

}  // namespace
