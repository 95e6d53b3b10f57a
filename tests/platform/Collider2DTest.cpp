/*
 * Checks which world points count as inside a 2D collider, first collider by collider and then
 * through the scene-wide physics queries. The fixture loads one scene before each test, gives the
 * hat a sprite made in memory and switches one collider off, so every test starts from the same
 * objects. Back, Hat, Hidden and Off all sit at the origin, so whether a query lists one of them
 * depends on its pixels, its active flag or its enabled flag.
 */
#include <gtest/gtest.h>

#include "SceneTestWorld.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/SpriteCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"

namespace {

// A 4x4-pixel sprite, one world unit square around its centre: the top-left quadrant is transparent, the
// bottom-right one is faint (alpha 100), the rest opaque.
std::shared_ptr<Sprite> HatSprite(Resources& resources) {
    DecodedImage img;
    img.width = img.height = 4;
    // Row 0 is the top of the picture while world y grows upwards, so pixels with x < 2 and y < 2
    // land around (-0.25, 0.25).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t a = (x < 2 && y < 2) ? 0 : (x >= 2 && y >= 2) ? 100 : 255;
            img.rgba.insert(img.rgba.end(), {200, 50, 50, a});
        }
    SpriteOptions o;
    // 4 pixels at 4 per unit make the sprite 1 unit wide, spanning -0.5 to 0.5 on both axes.
    o.pixelsPerUnit = 4;
    return resources.SpriteFromImage(img, o, "hat");
}

class Collider2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.LoadScene(R"({"objects": [
          {"name": "Back", "components": [{"type": "BoxCollider2D", "size": [4, 4]}]},
          {"name": "Hat", "components": [{"type": "SpriteRenderer"}, {"type": "SpriteCollider2D"}]},
          {"name": "Hidden", "active": false, "components": [{"type": "BoxCollider2D", "size": [4, 4]}]},
          {"name": "Off", "components": [{"type": "BoxCollider2D", "size": [4, 4]}]},
          {"name": "Turned", "transform": {"position": [2, 1, 0], "rotation": 90, "scale": [2, 1, 1]},
           "components": [{"type": "BoxCollider2D", "offset": [0.25, 0]}]}
        ]})"))
            << world.engine->FatalMessage();
        world.Get<SpriteRenderer>("Hat")->sprite = HatSprite(world.engine->GetResources());
        hat = world.Get<SpriteCollider2D>("Hat");
        // Off is disabled as a component on an active object, while Hidden is an inactive object
        // with an enabled component; queries must skip both.
        world.Get<BoxCollider2D>("Off")->SetEnabled(false);
    }
    SceneTestWorld world;
    SpriteCollider2D* hat = nullptr;
};

TEST_F(Collider2DTest, BoxTurnsAndScalesWithItsObject) {
    // Local x [-0.25, 0.75] * 2 and y [-0.5, 0.5], turned a quarter: world x 1.5..2.5, y 0.5..2.5.
    auto* box = world.Get<BoxCollider2D>("Turned");
    struct Case {
        Vec2 p;
        bool inside;
    };
    // Traced back to local space, (2, 2.4) is 1.4 along the turned x axis, and 1.4 / 2 = 0.7 lies
    // within 0.75; (2, 0.4) gives -0.3, past -0.25.
    for (Case c : {Case{{2, 2.4f}, true}, Case{{1.6f, 0.6f}, true}, Case{{2.6f, 1}, false}, Case{{2, 0.4f}, false}}) {
        SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(box->OverlapPoint(c.p), c.inside);
    }
}

TEST_F(Collider2DTest, SpriteColliderSkipsTransparentPixelsUnlessAlphaTestIsOff) {
    const Vec2 clearCorner{-0.25f, 0.25f}, opaque{0.25f, 0.25f}, faint{0.25f, -0.25f}, outside{0.6f, 0};
    EXPECT_FALSE(hat->OverlapPoint(clearCorner));
    EXPECT_TRUE(hat->OverlapPoint(opaque));
    EXPECT_TRUE(hat->OverlapPoint(faint));
    EXPECT_FALSE(hat->OverlapPoint(outside));
    // The faint pixel's alpha of 100 passed the default threshold but falls below 128.
    hat->alphaThreshold = 128;
    EXPECT_FALSE(hat->OverlapPoint(faint));
    hat->alphaTest = false;
    EXPECT_TRUE(hat->OverlapPoint(clearCorner)) << "the whole rectangle counts";
    EXPECT_FALSE(hat->OverlapPoint(outside));
}

TEST_F(Collider2DTest, OverlapPointAllListsEnabledCollidersOfActiveObjectsInSceneOrder) {
    auto names = [](const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        out.reserve(cs.size());
        for (auto* c : cs) out.push_back(c->Name());
        return out;
    };
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0.25f, 0.25f})), (std::vector<std::string>{"Back", "Hat"}));
    EXPECT_EQ(names(Physics2D::OverlapPointAll({-0.25f, 0.25f})), (std::vector<std::string>{"Back"})) << "through the hat's clear corner";
    // Only Back is hit here, so this does not settle which collider wins when several overlap.
    EXPECT_EQ(Physics2D::OverlapPoint({-0.25f, 0.25f})->Name(), "Back");
    EXPECT_EQ(Physics2D::OverlapPoint({10, 10}), nullptr);
    world.Find("Back")->SetActive(false);
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0.25f, 0.25f})), (std::vector<std::string>{"Hat"}));
}

}  // namespace
