// The hue slider: tinting the worn copy and remembering the hue per couple.
#include "DressUpFixture.h"
#include "appearance/ClorChange.h"
#include "core/EquippableItem.h"
#include "platform/Application.h"
#include "platform/Slider.h"
#include "platform/SpriteRenderer.h"
#include "saves/RestoringDollState.h"

namespace {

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

    // A worn copy as the doll would make it.
    EquippableItem* Wear(const std::string& name, bool colorizide = true, bool colorizideChild = false, bool renderer = true) {
        SceneObject* o = Make(name);
        if (renderer) o->AddComponent<SpriteRenderer>();
        auto* item = o->AddComponent<EquippableItem>();
        item->colorizide = colorizide;
        item->colorizideChild = colorizideChild;
        return item;
    }
    SpriteRenderer* RendererOf(EquippableItem* item) { return item->Owner()->GetComponent<SpriteRenderer>(); }
    void Slide(float hue) {
        // The frame that follows gives the component an update with the new value, so tests look
        // at the tint and the stored hue only after it has run.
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
    // Nothing is stored yet for this name and couple, so the slider starts at 0.
    EXPECT_EQ(slider->value, 0.0f);
    EXPECT_EQ(log.CountExact(LogLevel::Info, "Top4(Clone) have color count is 0"), 1);

    Slide(0.35f);
    ExpectColor(RendererOf(top)->color, Color::FromHSV(0.35f, 1, 1));
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Top4(Clone)_5"), 0.35f);

    // Worn again later by the same couple: the tint and the slider come back at once.
    engine->Destroy(top->Owner());
    // Runs a frame after Destroy so that the old copy is gone before another with the same name is
    // made.
    Frames(1);
    EquippableItem* again = Wear("Top4(Clone)");
    colour->ChooseColoredGroup(again);
    // No frame runs between choosing and checking: ChooseColoredGroup itself has to bring the tint
    // back.
    ExpectColor(RendererOf(again)->color, Color::FromHSV(0.35f, 1, 1));
    EXPECT_FLOAT_EQ(slider->value, 0.35f);
    EXPECT_EQ(log.CountExact(LogLevel::Info, "Top4(Clone) have color count is 0.35"), 1);

    // Another couple sees its own (absent) hue.
    game->current_couple_id = 6;
    engine->Destroy(again->Owner());
    Frames(1);
    EquippableItem* other = Wear("Top4(Clone)");
    // The key for this couple is Top4(Clone)_6, which holds nothing, although the copy has the
    // same name as before.
    colour->ChooseColoredGroup(other);
    // The slider has just gone from 0.35 back to 0. This frame shows that the move neither tints
    // the new copy nor overwrites the hue of couple 5, which is read again below.
    Frames(1);
    ExpectColor(RendererOf(other)->color, Color::White());
    EXPECT_EQ(slider->value, 0.0f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Top4(Clone)_5"), 0.35f);
}

TEST_F(ClorChangeTest, SliderBackToZeroLeavesTheItemsOwnColoursAndStoresZero) {
    EquippableItem* top = Wear("Top4(Clone)");
    colour->ChooseColoredGroup(top);
    Slide(0.7f);
    Slide(0.0f);
    // Hue 0 means no tint. Converted like the others, hue 0 at full saturation and value would be
    // pure red, so white shows that the conversion was not applied.
    ExpectColor(RendererOf(top)->color, Color::White());
    EXPECT_TRUE(Preferences::HasKey("Top4(Clone)_5"));
    // The fallback of -1 would show up here if 0 had not been written.
    EXPECT_EQ(Preferences::GetFloat("Top4(Clone)_5", -1.0f), 0.0f);
}

TEST_F(ClorChangeTest, ColorizideChildTintsDirectChildrenOnly) {
    EquippableItem* set = Wear("Set2(Clone)", true, true);
    auto* child = Make("Sleeve", set->Owner())->AddComponent<SpriteRenderer>();
    // Frame has no renderer, so the tinting has to step over it, and the renderer below it is one
    // level too deep to be reached.
    SceneObject* bare = Make("Frame", set->Owner());
    auto* grandchild = Make("Button", bare)->AddComponent<SpriteRenderer>();
    colour->ChooseColoredGroup(set);
    Slide(0.6f);
    const Color tint = Color::FromHSV(0.6f, 1, 1);
    ExpectColor(RendererOf(set)->color, tint);
    ExpectColor(child->color, tint);
    ExpectColor(grandchild->color, Color::White());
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
    // The top was the last target and keeps its 0.2. Neither copy follows the slider to 0.9, and
    // no hue is stored for the hat.
    Slide(0.9f);
    ExpectColor(RendererOf(top)->color, Color::FromHSV(0.2f, 1, 1));
    ExpectColor(RendererOf(hat)->color, Color::White());
    EXPECT_FALSE(Preferences::HasKey("Hat1(Clone)_5"));

    // Recolourable but without a renderer: the target empties and the panel stays as it was.
    panel->SetActive(true);
    // The hat had hidden the panel, so it was switched on by hand first; otherwise a panel left
    // alone would look the same as one hidden again.
    colour->ChooseColoredGroup(Wear("Ghost(Clone)", true, false, false));
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(colour->m_Renderer);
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
