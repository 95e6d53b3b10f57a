// The variant panel, the eyelid picker and the start-up check of colour and variant data.
#include "DressUpFixture.h"
#include "appearance/ChangedIcons.h"
#include "appearance/ColorPanelItems.h"
#include "appearance/Eyes_Eyelids.h"
#include "core/ColorKeyCheck.h"
#include "core/Doll.h"
#include "core/EquippableItem.h"
#include "platform/core/Application.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "saves/RestoringDollState.h"

namespace {

// Sets up a panel with a window, a button row and a stub button that it copies for each variant.
// The panel's object stays inactive until these references are set, so it wakes with them in
// place. Tests pass worn items to PanelChooseEyes, then read the pool, the row and the item's
// children.
class ColorPanelItemsTest : public DressUpFixture {
protected:
    void SetUp() override {
        DressUpFixture::SetUp();
        FakeGame(5);
        window = Make("PanelWindow");
        row = Make("PanelItems", window, true, true);
        stub = Make("BtnStub", nullptr, false, true);
        stub->AddComponent<Image>();
        stub->AddComponent<Button>();
        SceneObject* o = Make("ColorPanel", nullptr, false);
        panel = o->AddComponent<ColorPanelItems>();
        panel->PanelWindow = Ref<SceneObject>(window);
        panel->panelItems = Ref<SceneObject>(row);
        panel->btnStubItem = Ref<SceneObject>(stub);
        o->SetActive(true);
    }

    // A worn copy with `variants` children marked ChangedIcons, plus one child that is not a variant.
    EquippableItem* Wear(const std::string& name, int variants) {
        SceneObject* o = Make(name);
        auto* item = o->AddComponent<EquippableItem>();
        item->haveChangedIcons = variants > 0;
        // This unmarked child comes first, so variant i is child i + 1. Code that took the child's
        // index for the variant's would show the wrong picture.
        Make("Shadow", o);
        for (int i = 0; i < variants; ++i)
            Make("Eye" + std::to_string(i), o)->AddComponent<ChangedIcons>()->colorSprite = MakeSprite(name + std::to_string(i));
        return item;
    }
    static std::vector<bool> Shown(EquippableItem* item) {
        std::vector<bool> out;
        for (auto& child : item->Owner()->Children())
            if (child->GetComponent<ChangedIcons>()) out.push_back(child->ActiveSelf());
        return out;
    }
    // Gives null past the end of the pool, so a test that uses the result directly relies on the
    // pool having grown that far.
    Button* ButtonAt(size_t i) { return i < panel->btnItems.size() ? panel->btnItems[i].Get() : nullptr; }

    SceneObject* window = nullptr;
    SceneObject* row = nullptr;
    SceneObject* stub = nullptr;
    ColorPanelItems* panel = nullptr;
};

// The pool grows to the largest number of variants asked for and is then reused: two variants make
// two buttons, three add one more, and an item without variants hides them all but keeps them.
TEST_F(ColorPanelItemsTest, ButtonsArePooledAndAPressShowsAndStoresItsVariant) {
    EquippableItem* two = Wear("Eyes1(Clone)", 2);
    panel->PanelChooseEyes(two);
    ASSERT_EQ(panel->btnItems.size(), 2u);
    Button* first = ButtonAt(0);
    Button* second = ButtonAt(1);
    EXPECT_EQ(second->Owner()->name, "BtnStub(Clone)1");
    EXPECT_EQ(Shown(two), (std::vector<bool>{true, false}));

    EquippableItem* three = Wear("Eyes2(Clone)", 3);
    panel->PanelChooseEyes(three);
    ASSERT_EQ(panel->btnItems.size(), 3u);
    EXPECT_EQ(ButtonAt(0), first);
    EXPECT_EQ(ButtonAt(1), second);
    EXPECT_EQ(panel->countBtn, 3);
    EXPECT_TRUE(window->ActiveSelf());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(ButtonAt(i)->Owner()->ActiveSelf()) << i;
        // The first two buttons showed the pictures of Eyes1 before, so reuse must replace the
        // picture as well as the count.
        EXPECT_EQ(ButtonAt(i)->Owner()->GetComponent<Image>()->sprite->path, "Eyes2(Clone)" + std::to_string(i));
    }
    // Button i is the i-th of the row, whatever the order the pool was built in.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(row->Child(i), ButtonAt(i)->Owner());

    // This button was first set up for Eyes1; its press must now act on Eyes2. The index 1 is
    // stored under the copy's name, an underscore and the couple id.
    second->Click();
    EXPECT_EQ(Shown(three), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Preferences::GetInt("Eyes2(Clone)_5"), 1);

    // Worn again: the stored variant comes back; the item without variants hides the panel and its buttons.
    panel->PanelChooseEyes(three);
    EXPECT_EQ(Shown(three), (std::vector<bool>{false, true, false}));
    panel->PanelChooseEyes(Wear("Hat(Clone)", 0));
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_EQ(panel->countBtn, 0);
    // The buttons are still in the pool, though countBtn is 0: countBtn tells how many are in use,
    // not how many exist.
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(ButtonAt(i)->Owner()->ActiveSelf());
}

TEST_F(ColorPanelItemsTest, StoredVariantOutOfRangeShowsTheFirst) {
    // Three variants have the indexes 0 to 2, so 3 is the first value past the end and -1 the
    // first below the start.
    for (int stored : {3, -1}) {
        RestoringDollState::Inst().SaveEyesPuple("Eyes3(Clone)", 5, stored);
        EquippableItem* eyes = Wear("Eyes3(Clone)", 3);
        log.Clear();
        panel->PanelChooseEyes(eyes);
        EXPECT_EQ(Shown(eyes), (std::vector<bool>{true, false, false})) << stored;
        EXPECT_EQ(log.Count(LogLevel::Error, "variant " + std::to_string(stored) + " of Eyes3(Clone) is out of range"), 1);
    }
}

TEST_F(ColorPanelItemsTest, ASecondPanelRemovesItself) {
    SceneObject* o = Make("SecondPanel");
    o->AddComponent<ColorPanelItems>();
    // Checked before the frame as well as after it: the newcomer must not take the first panel's
    // place even while it still exists.
    EXPECT_EQ(ColorPanelItems::instance(), panel);
    Frames(1);
    EXPECT_EQ(engine->FindAnywhere("SecondPanel"), nullptr);
    EXPECT_EQ(ColorPanelItems::instance(), panel);
}

TEST_F(ColorPanelItemsTest, EyelidsFollowTheGirlsEyelidNumber) {
    Doll* girl = Make("Girl", nullptr, false)->AddComponent<Doll>();
    GameDressUp::Instance()->is_active_doll = {Ref<Doll>(girl)};
    // The girl's number is an index into the three pictures: 1 picks lid1, while 4 is past the
    // end, so the renderer stays empty and one error is logged.
    for (int number : {1, 4}) {
        girl->eyelids_number = number;
        SceneObject* eye = Make("Eye", nullptr, false);
        auto* lids = Make("Lids", eye)->AddComponent<SpriteRenderer>();
        auto* picker = eye->AddComponent<Eyes_Eyelids>();
        picker->myeyelids = Ref<SpriteRenderer>(lids);
        picker->eyelids = {MakeSprite("lid0"), MakeSprite("lid1"), MakeSprite("lid2")};
        log.Clear();
        // Activation alone must set the picture, since no frame runs before the checks. The doll
        // and the picker's fields therefore have to be ready by now.
        eye->SetActive(true);
        if (number == 1) {
            ASSERT_TRUE(lids->sprite);
            EXPECT_EQ(lids->sprite->path, "lid1");
        } else {
            EXPECT_FALSE(lids->sprite);
            EXPECT_EQ(log.Count(LogLevel::Error, "eyelid number 4 has no picture"), 1);
        }
    }
}

// A hue and a variant are both stored under item name and couple id, so an item name may be used
// for one kind only. Otherwise a stored variant could be read back as a hue.
TEST_F(ColorPanelItemsTest, DataThatWouldShareAHueAndAVariantKeyIsReported) {
    auto item = [&](const std::string& name, bool colorizide, bool variants) {
        auto* i = Make(name)->AddComponent<EquippableItem>();
        i->colorizide = colorizide;
        i->haveChangedIcons = variants;
        return i;
    };
    // Two copies of Top1 of the same kind are no clash, as they share one hue on purpose of the
    // key. An item with both flags clashes with itself, a pair of different kinds gives one error
    // rather than two, and the null entry must be skipped.
    const struct {
        const char* what;
        std::vector<EquippableItem*> items;
        int errors;
    } cases[] = {
        {"clean", {item("Top1", true, false), item("Eyes1", false, true), item("Top1", true, false)}, 0},
        {"both flags", {item("Eyes2", true, true)}, 1},
        {"same name, different kinds", {item("Glasses", true, false), item("Glasses", false, true), nullptr}, 1},
    };
    for (auto& c : cases) {
        log.Clear();
        CheckColourAndVariantKeysDoNotCollide(c.items);
        EXPECT_EQ(log.Count(LogLevel::Error, "stored under the same key"), c.errors) << c.what;
    }
}

}  // namespace
