// Transforms: world values through turned and scaled parents, moving objects in world terms, and
// rectangles laid out against their parents.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, WorldValuesComposeThroughParentsAndSetPositionLandsExactly) {
    StartScene("Main", R"({"objects": [
      {"name": "P", "transform": {"position": [10, 0, 1], "rotation": 90, "scale": [2, 2, 1]}, "children": [
        {"name": "C", "transform": {"position": [1, 0, 2], "rotation": 45, "scale": [1, 3, 1]}}]},
      {"name": "Other", "transform": {"position": [-5, 5, 0], "scale": [0.5, 0.5, 1]}}
    ]})");
    SceneObject* c = engine->FindPath("P/C");
    Transform& t = c->GetTransform();
    // (1, 0) turned a quarter and doubled: (0, 2), then moved by (10, 0).
    ExpectNear(t.Position(), {10, 2, 3}, "child world position");
    EXPECT_NEAR(t.Rotation(), 135, 1e-3);
    EXPECT_NEAR(t.LossyScale().x, 2, 1e-4);
    EXPECT_NEAR(t.LossyScale().y, 6, 1e-4);

    t.SetPosition({4, -3, 7});
    ExpectNear(t.Position(), {4, -3, 7}, "after SetPosition");

    // Moving under another parent keeps the local values, or the world position when asked.
    Vec3 local = t.localPosition;
    c->SetParent(engine->FindPath("Other"));
    EXPECT_EQ(t.localPosition, local);
    c->SetParent(engine->FindPath("P"), true);
    ExpectNear(t.Position(), {-5 + local.x * 0.5f, 5 + local.y * 0.5f, local.z}, "kept world position");
    c->SetParent(nullptr, true);
    EXPECT_EQ(c->Parent(), nullptr);
    EXPECT_EQ(c->GetScene(), engine->ActiveScene());
    ExpectNear(t.Position(), {-5 + local.x * 0.5f, 5 + local.y * 0.5f, local.z}, "as a root");

    // A parent can't move under its own child.
    SceneObject* p = engine->FindPath("P");
    c->SetParent(p);
    p->SetParent(c);
    EXPECT_EQ(p->Parent(), nullptr);
    EXPECT_EQ(c->Parent(), p);
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
}

TEST_F(TransformTest, RectanglesFollowTheirAnchorsAndMoveInCanvasUnits) {
    StartScene("Main", R"({"objects": [
      {"name": "Canvas", "rect": {}, "children": [
        {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "size": [-20, 0], "pos": [0, 10]}, "children": [
          {"name": "Badge", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [30, 20]}}]}]},
      {"name": "Loose", "rect": {"size": [50, 50]}}
    ]})");
    auto* canvas = engine->FindPath("Canvas")->GetRectTransform();
    canvas->isCanvasRoot = true;
    canvas->rootSize = {360, 640};
    auto* panel = engine->FindPath("Canvas/Panel")->GetRectTransform();
    auto* badge = engine->FindPath("Canvas/Panel/Badge")->GetRectTransform();
    EXPECT_EQ(panel->Size(), (Vec2{340, 320}));
    Rect r = panel->CanvasRect();
    EXPECT_NEAR(r.x, 10, 1e-3);
    EXPECT_NEAR(r.y, 10, 1e-3);
    EXPECT_NEAR(r.w, 340, 1e-3);
    EXPECT_NEAR(r.h, 320, 1e-3);
    Rect b = badge->CanvasRect();  // pinned to the panel's top-right corner
    EXPECT_NEAR(b.x + b.w, 350, 1e-3);
    EXPECT_NEAR(b.y + b.h, 330, 1e-3);

    // Moving a rectangle in world terms moves its anchored position, under a parent or not.
    for (RectTransform* rt : {badge, engine->FindPath("Loose")->GetRectTransform()}) {
        rt->SetPosition({100, 200, 0});
        ExpectNear(rt->Position(), {100, 200, 0}, rt->Name().c_str());
    }
}

}  // namespace
