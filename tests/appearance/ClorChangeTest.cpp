// The hue slider: tinting the worn copy and remembering the hue per couple.
#include <algorithm>
#include <cmath>

#include "DressUpFixture.h"
#include "appearance/ClorChange.h"
#include "core/EquippableItem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/RenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"
#include "saves/RestoringDollState.h"

namespace {

// A pastel garment as the art draws them: a pink body, a deeper trim, a white collar and a grey button.
const char* kTopSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="28" fill="#f4b6cf"/>)"
                      R"(<rect y="28" width="40" height="12" fill="#d0527e"/><rect x="14" width="12" height="6" fill="#ffffff"/>)"
                      R"(<circle cx="20" cy="18" r="3" fill="#8a8a8a"/></svg>)";

// Drives ClorChange through its slider and checks the tint on the worn copy and the hue kept in
// the preferences. A test makes a copy with Wear, hands it to ChooseColoredGroup, which makes it
// the slider's target, and then calls Slide; the hue is stored under the copy's name, an
// underscore and the couple id. Colours are compared channel by channel with a small tolerance,
// because the tints come from a floating-point hue conversion.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

class ClorChangeTest : public DressUpFixture {
protected:
    void SetUp() override {
        DressUpFixture::SetUp();
        game = FakeGame(5);
        panel = Make("PanelSliders");
        SceneObject* sliderObject = Make("SliderHue", panel, true, true);
        slider = sliderObject->AddComponent<Slider>();
        // The object stays inactive until the slider and panel references are set, so the
        // component never starts without them.
        SceneObject* o = Make("ColorChange", nullptr, false);
        colour = o->AddComponent<ClorChange>();
        colour->m_SliderHue = Ref<Slider>(slider);
        colour->panel_sliders = Ref<SceneObject>(panel);
        o->SetActive(true);
    }

    // A worn copy as the doll would make it, showing the pastel top.
    EquippableItem* Wear(const std::string& name, bool colorizide = true, bool colorizideChild = false, bool renderer = true) {
        SceneObject* o = Make(name);
        if (renderer) Picture(o->AddComponent<SpriteRenderer>());
        auto* item = o->AddComponent<EquippableItem>();
        item->colorizide = colorizide;
        item->colorizideChild = colorizideChild;
        return item;
    }
    SpriteRenderer* RendererOf(EquippableItem* item) { return item->Owner()->GetComponent<SpriteRenderer>(); }
    void Picture(SpriteRenderer* r) {
        Write("art/top.svg", kTopSvg);
        std::string error;
        r->sprite = engine->GetResources().LoadSprite("art/top.svg", {}, error);
        ASSERT_TRUE(r->sprite) << error;
    }
    // The renderer shows its picture with the hue turned by `turn` (to the degree), untinted.
    static void ExpectTurn(SpriteRenderer* r, float turn) {
        ASSERT_TRUE(r->sprite);
        EXPECT_EQ(r->sprite->path, "art/top.svg");
        EXPECT_NEAR(r->sprite->hueTurn, turn, 0.5f / 360);
        ExpectColor(r->color, Color::White());
    }
    void Slide(float hue) {
        slider->SetValue(hue);
        Frames(1);
    }

    GameDressUp* game = nullptr;
    SceneObject* panel = nullptr;
    Slider* slider = nullptr;
    ClorChange* colour = nullptr;
};

TEST_F(ClorChangeTest, HueIsAppliedAndRememberedPerCoupleUnderTheCopysName) {
    EquippableItem* top = Wear("Top4(Clone)");
    colour->ChooseColoredGroup(top);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(slider->value, 0.0f);
    EXPECT_EQ(log.CountExact(LogLevel::Info, "Top4(Clone) have color count is 0"), 1);

    Slide(0.35f);
    ExpectTurn(RendererOf(top), 0.35f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Top4(Clone)_5"), 0.35f);

    // Worn again later by the same couple: the tint and the slider come back at once.
    engine->Destroy(top->Owner());
    Frames(1);
    EquippableItem* again = Wear("Top4(Clone)");
    colour->ChooseColoredGroup(again);
    ExpectTurn(RendererOf(again), 0.35f);
    EXPECT_FLOAT_EQ(slider->value, 0.35f);
    EXPECT_EQ(log.CountExact(LogLevel::Info, "Top4(Clone) have color count is 0.35"), 1);

    // Another couple sees its own (absent) hue.
    game->current_couple_id = 6;
    engine->Destroy(again->Owner());
    Frames(1);
    EquippableItem* other = Wear("Top4(Clone)");
    colour->ChooseColoredGroup(other);
    Frames(1);
    ExpectTurn(RendererOf(other), 0.0f);
    EXPECT_EQ(slider->value, 0.0f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Top4(Clone)_5"), 0.35f);
}

TEST_F(ClorChangeTest, SliderBackToZeroLeavesTheItemsOwnColoursAndStoresZero) {
    EquippableItem* top = Wear("Top4(Clone)");
    colour->ChooseColoredGroup(top);
    Slide(0.7f);
    Slide(0.0f);
    ExpectTurn(RendererOf(top), 0.0f);
    EXPECT_TRUE(Preferences::HasKey("Top4(Clone)_5"));
    EXPECT_EQ(Preferences::GetFloat("Top4(Clone)_5", -1.0f), 0.0f);
}

TEST_F(ClorChangeTest, ColorizideChildTintsDirectChildrenOnly) {
    EquippableItem* set = Wear("Set2(Clone)", true, true);
    auto* child = Make("Sleeve", set->Owner())->AddComponent<SpriteRenderer>();
    Picture(child);
    SceneObject* bare = Make("Frame", set->Owner());
    auto* grandchild = Make("Button", bare)->AddComponent<SpriteRenderer>();
    Picture(grandchild);
    colour->ChooseColoredGroup(set);
    Slide(0.6f);
    ExpectTurn(RendererOf(set), 0.6f);
    ExpectTurn(child, 0.6f);
    ExpectTurn(grandchild, 0.0f);
}

TEST_F(ClorChangeTest, CopiesThatCantBeTintedEmptyTheTarget) {
    EquippableItem* top = Wear("Top4(Clone)");
    colour->ChooseColoredGroup(top);
    Slide(0.2f);

    // Not recolourable: the panel hides and the slider tints nothing any more.
    EquippableItem* hat = Wear("Hat1(Clone)", false);
    colour->ChooseColoredGroup(hat);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(colour->m_Renderer);
    Slide(0.9f);
    ExpectTurn(RendererOf(top), 0.2f);
    ExpectTurn(RendererOf(hat), 0.0f);
    EXPECT_FALSE(Preferences::HasKey("Hat1(Clone)_5"));

    // Recolourable but without a renderer: the target empties and the panel stays as it was.
    panel->SetActive(true);
    colour->ChooseColoredGroup(Wear("Ghost(Clone)", true, false, false));
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(colour->m_Renderer);
}

// Every slider position gives the top in the art's own soft tones: each pixel keeps its saturation and
// lightness (to the rounding of 8-bit channels) and only its hue turns; the left end is the picture as drawn.
TEST_F(ClorChangeTest, EverySliderPositionKeepsTheArtsSaturationAndLightness) {
    EquippableItem* top = Wear("Top4(Clone)");
    colour->ChooseColoredGroup(top);
    DecodedImage original;
    std::string error;
    ASSERT_TRUE(ImageCodec::DecodeFile(engine->GetResources().FullPath("art/top.svg"), original, error)) << error;
    const std::shared_ptr<Sprite> drawn = RendererOf(top)->sprite;
    for (float position = 0.0f; position <= 1.0001f; position += 0.05f) {
        Slide(position);
        SpriteRenderer* r = RendererOf(top);
        ExpectColor(r->color, Color::White());  // never a tint over the art
        if (Preferences::GetFloat("Top4(Clone)_5") == 0.0f) {
            EXPECT_EQ(r->sprite, drawn) << position;  // the item's own colours
            continue;
        }
        DecodedImage shown = original;
        Resources::TurnHue(shown, r->sprite->hueTurn);
        int pink = 0;
        for (size_t i = 0; i + 3 < original.rgba.size(); i += 4) {
            if (original.rgba[i + 3] < 250) continue;
            float h0, s0, l0, h1, s1, l1;
            const Color a(original.rgba[i] / 255.0f, original.rgba[i + 1] / 255.0f, original.rgba[i + 2] / 255.0f);
            const Color b(shown.rgba[i] / 255.0f, shown.rgba[i + 1] / 255.0f, shown.rgba[i + 2] / 255.0f);
            a.ToHSL(h0, s0, l0);
            b.ToHSL(h1, s1, l1);
            EXPECT_NEAR(l1, l0, 1.0f / 255) << position;
            EXPECT_NEAR(s1, s0, 0.02f) << position;
            // No position gives a neon colour: a channel at 0 with another at full.
            EXPECT_FALSE(std::min({b.r, b.g, b.b}) < 0.01f && std::max({b.r, b.g, b.b}) > 0.99f) << position;
            if (s0 > 0.5f && l0 > 0.7f) ++pink;
        }
        EXPECT_GT(pink, 0);
    }
}

TEST(HueTurn, KeepsSaturationLightnessAndAlphaAndTurnsTheHue) {
    const Color cases[] = {
        {0.957f, 0.714f, 0.812f}, {0.72f, 0.90f, 0.80f, 0.5f}, {0.816f, 0.322f, 0.494f}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}, {0, 0, 0}};
    for (const Color& c : cases)
        for (float turn : {0.0f, 0.1f, 0.35f, 0.5f, 0.99f, 1.0f}) {
            float h0, s0, l0, h1, s1, l1;
            c.ToHSL(h0, s0, l0);
            const Color t = c.TurnedHue(turn);
            t.ToHSL(h1, s1, l1);
            EXPECT_NEAR(s1, s0, 1e-4f);
            EXPECT_NEAR(l1, l0, 1e-4f);
            EXPECT_EQ(t.a, c.a);
            if (s0 > 0) {
                const float moved = std::fmod(h1 - h0 + 2.0f, 1.0f);
                EXPECT_NEAR(std::min(moved, 1 - moved), std::min(std::fmod(turn, 1.0f), 1 - std::fmod(turn, 1.0f)), 1e-3f);
            } else {
                ExpectColor(t, c);  // greys, white and black have no hue to turn
            }
        }
}

TEST_F(ClorChangeTest, HueRangesLeaveTheirGapsUnmatched) {
    // FindDiap returns null for a hue in a gap, so a caller has to test the result: 0.0545 matches
    // nothing while 0.055 already gives code 9. The codes do not rise with the hue, as 0.35 gives
    // 3 and 0.5 gives 2, so they cannot serve as positions along the slider.
    const struct {
        float hue;
        int code;  // -1: no range
    } cases[] = {{0.0f, 0}, {0.0545f, -1}, {0.055f, 9}, {0.12f, -1}, {0.35f, 3}, {0.5f, 2}, {0.75f, 11}, {0.8f, 8}, {0.95f, 4}, {1.0f, -1}};
    for (auto& c : cases) {
        const ClorChange::ColorDiap* d = colour->FindDiap(c.hue);
        EXPECT_EQ(d ? d->code : -1, c.code) << c.hue;
    }
}

}  // namespace
