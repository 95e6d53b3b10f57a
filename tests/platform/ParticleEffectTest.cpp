/*
 * Tests particle bursts in two ways: by reading the live particles after a known number of frames,
 * and by capturing a rendered frame and looking at single pixels. The first test depends on the
 * random seed being set again before each Play, and on frames of a sixtieth of a second. The
 * second builds a scene with a sprite, a world effect and a canvas effect, plays both effects, and
 * reads colours back where their squares must overlap or leave gaps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SceneTestWorld.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

const char* kScene = R"({"objects": [
  {"name": "Burst", "components": [{"type": "ParticleEffect", "count": 6, "lifetime": 0.5, "speed": [1, 2],
                                    "direction": 90, "spread": 90, "gravity": 10, "startScale": 1, "endScale": 0}]},
  {"name": "Twin", "components": [{"type": "ParticleEffect", "count": 6, "lifetime": 0.5, "speed": [1, 2],
                                   "direction": 90, "spread": 90, "gravity": 10}]},
  {"name": "Sparkle", "active": false, "components": [{"type": "ParticleEffect", "playOnAwake": true, "count": 3}]}
]})";

TEST(ParticleEffect, BurstFliesWithinTheConeFallsFadesAndExpiresRepeatably) {
    SceneTestWorld world;
    ASSERT_TRUE(world.LoadScene(kScene)) << world.engine->FatalMessage();
    auto* burst = world.Get<ParticleEffect>("Burst");
    auto* twin = world.Get<ParticleEffect>("Twin");
    EXPECT_FALSE(burst->IsPlaying());

    // Both bursts draw from the one shared generator. Seeding again before the second Play makes
    // it draw the same numbers; without that, Twin would continue the sequence and its particles
    // would differ.
    Random::Seed(7);
    burst->Play();
    Random::Seed(7);
    twin->Play();
    ASSERT_EQ(burst->Particles().size(), 6u);
    world.Frames(15);  // 0.25 s
    ASSERT_EQ(burst->Particles().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        // Half of the 0.5 s lifetime has passed, so scale is halfway from 1 to 0 and alpha is also
        // 0.5. Adding back the 2.5 units/s taken by gravity recovers the launch velocity, whose
        // length must lie in the speed range.
        const auto& p = burst->Particles()[i];
        EXPECT_EQ(p.position, twin->Particles()[i].position) << "the same seed, the same burst";
        // Launched within 45 degrees of straight up at 1..2 units/s; gravity took 2.5 units/s off since.
        Vec2 launch{p.velocity.x, p.velocity.y + 10 * 0.25f};
        float speed = launch.Length();
        EXPECT_GE(speed, 1.0f - 1e-3f);
        EXPECT_LE(speed, 2.0f + 1e-3f);
        // Within 45 degrees of straight up, the sideways part can't exceed the upward part.
        EXPECT_LE(std::fabs(launch.x), launch.y + 1e-4f);
        EXPECT_NEAR(burst->ScaleOf(p), 0.5f, 1e-4f);
        EXPECT_NEAR(burst->AlphaOf(p), 0.5f, 1e-4f);
    }
    // 30 frames in all make 0.5 s, the whole lifetime.
    world.Frames(15);
    EXPECT_FALSE(burst->IsPlaying()) << "gone after the lifetime";

    auto* sparkle = world.Find("Sparkle");
    sparkle->SetActive(true);
    EXPECT_EQ(sparkle->GetComponent<ParticleEffect>()->Particles().size(), 3u) << "playOnAwake plays on activation";
    sparkle->SetActive(false);
    EXPECT_FALSE(sparkle->GetComponent<ParticleEffect>()->IsPlaying());
}

struct Rgb {
    int r, g, b;
};
Rgb PixelAt(const DecodedImage& img, int x, int yFromTop) {
    // Rows are stored from the top, four bytes a pixel. In a 540-wide frame, pixel (270, 210)
    // starts at (210 * 540 + 270) * 4 = 454680. There is no bounds check, so the caller must stay
    // inside the image.
    size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
}

TEST(ParticleEffect, DrawnSortedWithSpritesInTheWorldAndInHierarchyOrderOnACanvas) {
    TestWorld world({.store = false, .screen = {540, 960}});
    // Camera: 96 pixels a unit. A blue unit square at the origin; red particle squares at the origin;
    // a green 20-unit particle on the canvas at canvas (180, 500) = screen (270, 210 from the top).
    ASSERT_TRUE(world.LoadScene(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Card", "components": [{"type": "SpriteRenderer", "sortingOrder": 1}]},
      {"name": "Spark", "components": [{"type": "ParticleEffect", "count": 2, "speed": [0, 0], "color": [1, 0, 0, 1],
                                        "size": [0.5, 0.5], "fadeOut": false}]},
      {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Star", "rect": {"pos": [0, 180], "size": [10, 10]},
         "components": [{"type": "ParticleEffect", "count": 1, "speed": [0, 0], "color": [0, 1, 0, 1], "size": [20, 20],
                         "fadeOut": false}]}]}
    ]})"))
        << world.engine->FatalMessage();
    DecodedImage blue;
    // 100 pixels make the card one world unit wide, which is 96 pixels on screen.
    blue.width = blue.height = 100;
    for (int i = 0; i < 100 * 100; ++i) blue.rgba.insert(blue.rgba.end(), {0, 0, 255, 255});
    world.Get<SpriteRenderer>("Card")->sprite = world.engine->GetResources().SpriteFromImage(blue, {}, "blue");
    auto* spark = world.Get<ParticleEffect>("Spark");
    spark->Play();
    world.Get<ParticleEffect>("Canvas/Star")->Play();
    world.Frames(1);

    DecodedImage frame;
    ASSERT_TRUE(world.render->Capture(frame));
    Rgb centre = PixelAt(frame, 270, 480);
    EXPECT_EQ(centre.b, 255) << "the card sorts above the particles";
    Rgb star = PixelAt(frame, 270, 210);
    EXPECT_EQ(star.g, 255);
    EXPECT_EQ(star.r, 0);

    spark->sortingOrder = 2;
    // No frame runs between the change and this capture, so the new order has to take effect at
    // drawing time.
    ASSERT_TRUE(world.render->Capture(frame));
    centre = PixelAt(frame, 270, 480);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.b, 0);
    // The particle reaches 24 pixels from the centre and the card 48, so 40 pixels out shows the
    // card alone.
    Rgb edge = PixelAt(frame, 270 + 40, 480);
    EXPECT_EQ(edge.b, 255) << "a half-unit particle covers 48 pixels; the card shows beside it";
}

}  // namespace
