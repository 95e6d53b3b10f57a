// Couple and girl selection in a small dress-up scene: the first couple, the add-couple entry and back, saved
// couples (with girl numbers the list doesn't have), the long press on a couple button, and deletion.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CouplesWorld.h"
#include "core/Doll.h"
#include "core/EquippableItem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "podium/PodiumManager.h"
#include "saves/SaveManager.h"

namespace {

// Drives the selection panel with clicks and holds on scene paths, then looks for the effect in
// three places: the preference store, the active flags of the panel's objects, and the doll the
// game controller has started. Tests that need existing couples write them with
// SaveManager::AddSave before Start, so that the scene finds them when it builds its list. Couple
// ids count from 1 while Podium elements count from 0, so on a fresh store couple 1 sits under
// Podium0. DeleteOnlyCouple holds the whole deletion scenario, which runs once with a portrait
// file and once without.
class OpenDollTest : public CouplesWorld {
protected:
    // Deletes the only couple through its delete button and the question, answering no first.
    void DeleteOnlyCouple(bool portrait) {
        SaveManager::AddSave(1, 0, 0);
        // The id is read back because the portrait's file name and the record's keys are both
        // built from it.
        const int id = SaveManager::lastCreatedSaveIndex();
        const std::filesystem::path file = dir / "user" / ("DollImage_" + std::to_string(id));
        if (portrait) std::ofstream(file) << "png";
        Preferences::SetInt("save_count", 1);
        Start();
        // Cleared after the scene has loaded, so the error count further down covers the deletion
        // alone.
        log.Clear();
        const std::string element = kCouples + "/Content/Podium0";

        // 0.6 seconds counts as a long press here; the 0.05 seconds used in the long-press test
        // count as a tap.
        Hold(element + "/CoupleButton", 0.6f);
        Click(element + "/BtnDelete");
        ASSERT_TRUE(Active(kPanel + "/DialogDeleteCouple"));
        Click(kPanel + "/DialogDeleteCouple/BtnNo");
        EXPECT_FALSE(Active(kPanel + "/DialogDeleteCouple"));
        EXPECT_EQ(SaveManager::GetSavesCount(), 1);
        // Kept: the delete button goes away and the couple button is live again (no extra press to wake it).
        EXPECT_FALSE(Active(element + "/BtnDelete"));
        EXPECT_TRUE(Find(element + "/CoupleButton")->GetComponent<Button>()->Enabled());

        // The refusal took the delete button away, so it needs a second long press to come back.
        Hold(element + "/CoupleButton", 0.6f);
        Click(element + "/BtnDelete");
        Click(kPanel + "/DialogDeleteCouple/BtnYes");
        EXPECT_EQ(SaveManager::GetSavesCount(), 0);
        EXPECT_FALSE(Preferences::HasKey("couple" + std::to_string(id) + "_girl"));
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(log.Count(LogLevel::Error, "ERROR"), portrait ? 0 : 1);
        // Deleting lowers neither counter. LastSaveIndex keeps the deleted id, so that the next
        // couple gets a new one.
        EXPECT_EQ(Preferences::GetInt("LastSaveIndex"), id);
        EXPECT_EQ(Preferences::GetInt("save_count"), 1);
        ASSERT_TRUE(PodiumManager::instance());
        EXPECT_TRUE(PodiumManager::instance()->podiums.empty());
        // The podium list is already empty before this frame, but the scene object is looked up
        // after it.
        Frames(1);
        EXPECT_EQ(Find(element), nullptr);
        EXPECT_TRUE(Active(kCouples + "/Content/Plus"));
    }
};

TEST_F(OpenDollTest, FirstRunRegistersTheChosenGirlWithTheBoysTabList) {
    Start();
    EXPECT_TRUE(Active(kPanel + "/GirlsList"));
    EXPECT_FALSE(Active(kPanel + "/CouplesList"));

    // Girl2 is the second entry, position 1 counted from zero. That position is what couple1_girl
    // stores, and it picks GirlB as the doll to start.
    Click(kPanel + "/GirlsList/ScrollGirls/Content/Girl2");
    EXPECT_EQ(Find(kPanel + "/WinPreview/Name")->GetComponent<Text>()->text, "Sofia");
    EXPECT_EQ(Find(kPanel + "/WinPreview/Age")->GetComponent<Text>()->text, "21");
    Click(kPanel + "/WinPreview/BtnYes");
    EXPECT_FALSE(Active(kPanel + "/WinPreview"));
    EXPECT_TRUE(Active(kPanel + "/BtnGo"));
    Click(kPanel + "/BtnGo");
    EXPECT_FALSE(Active(kPanel + "/PanelEnumCityes/BtnOkCity"));  // offered once a city is tapped
    Click(kPanel + "/PanelEnumCityes/BtnCityParis");
    EXPECT_TRUE(Active(kPanel + "/PanelEnumCityes/BtnCityParis/Glow"));
    Click(kPanel + "/PanelEnumCityes/BtnOkCity");

    EXPECT_EQ(SaveManager::GetSavesIndexes(), std::vector<int>({1}));
    EXPECT_EQ(Preferences::GetInt("couple1_girl"), 1);
    EXPECT_EQ(Preferences::GetInt("couple1_boy"), 1);  // the boy's own list, not the girl's list 0
    EXPECT_EQ(Preferences::GetInt("couple1_pic"), 0);
    EXPECT_EQ(Preferences::GetInt("current_save"), 1);
    EXPECT_EQ(Preferences::GetInt("LastSaveIndex"), 1);
    EXPECT_EQ(Preferences::GetInt("enum_boy"), 1);
    EXPECT_EQ(Game().current_couple_id, 1);

    Doll* girl = Game().GetDoll();
    ASSERT_TRUE(girl);
    EXPECT_EQ(girl->Owner()->name, "GirlB(Clone)");
    EquippableItem* paris = engine->GetTemplates().Get("bg/Paris")->GetComponent<EquippableItem>();
    // The slot must hold the very component of the background's template, so pointers are compared
    // and not names.
    EXPECT_EQ(girl->ItemsForSlots()[static_cast<size_t>(Slot::BackgroundPicture)].Get(), paris);
    EXPECT_FALSE(Active(kPanel));

    Game().BtnEnumBoy();
    EXPECT_EQ(Game().ViewedItemGroupListIndex(), 1);
}

TEST_F(OpenDollTest, AddCoupleThenBackRegistersNothing) {
    SaveManager::AddSave(1, 0, 0);
    Preferences::SetInt("save_count", 1);
    Start();
    ASSERT_TRUE(Active(kCouples + "/Content/Podium0"));

    Click(kCouples + "/Content/Plus");
    EXPECT_TRUE(Active(kPanel + "/GirlsList"));
    EXPECT_TRUE(Active(kPanel + "/IconGirl"));
    // Plus moves save_count and current_save on to 2 before any couple is registered, so the way
    // back has to undo the count.
    EXPECT_EQ(Preferences::GetInt("save_count"), 2);
    EXPECT_EQ(Preferences::GetInt("current_save"), 2);
    EXPECT_EQ(Preferences::GetInt("new_couple_pressed"), 1);

    Click(kPanel + "/GirlsList/ScrollGirls/Content/Girl1");
    Click(kPanel + "/WinPreview/BtnYes");
    Click(kPanel + "/GirlsList/BtnBack");
    EXPECT_EQ(Preferences::GetInt("save_count"), 1);
    EXPECT_EQ(Preferences::GetInt("new_couple_pressed"), 0);
    EXPECT_TRUE(Active(kPanel + "/CouplesList"));
    EXPECT_FALSE(Active(kPanel + "/IconGirl"));
    EXPECT_FALSE(Active(kPanel + "/BtnGo"));
    EXPECT_EQ(Find(kPanel + "/IconGirl")->GetComponent<Image>()->sprite->path, "art/select_icon_1.svg");
    EXPECT_EQ(SaveManager::GetSavesIndexes(), std::vector<int>({1}));
    EXPECT_EQ(Preferences::GetInt("LastSaveIndex"), 1);
}

TEST_F(OpenDollTest, SavedCoupleStartsItsGirlByPositionAndItsBoysList) {
    struct Case {
        int boy, girl;
        const char* started;
        bool clamped;
    };
    // The list has three girls, at positions 0 to 2. Number 2 is used as it is, 7 falls back to
    // the last girl and -1 to the first. The last case also stores boy list 0, which shows that
    // enum_boy follows the record.
    const Case cases[] = {{1, 2, "GirlC(Clone)", false}, {1, 7, "GirlC(Clone)", true}, {0, -1, "GirlA(Clone)", true}};
    for (const Case& c : cases) SaveManager::AddSave(c.boy, c.girl, 0);
    Start();
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.started + std::string(" from girl number ") + std::to_string(c.girl));
        // Each pass counts its own errors; without this the report for girl 7 would still be there
        // when -1 is checked.
        log.Clear();
        Click(kCouples + "/Content/Podium" + std::to_string(i) + "/CoupleButton");
        EXPECT_EQ(Preferences::GetInt("current_save"), i + 1);
        EXPECT_TRUE(Active(kPanel + "/PanelEnumCityes"));
        Click(kPanel + "/PanelEnumCityes/BtnCityRome");
        Click(kPanel + "/PanelEnumCityes/BtnOkCity");
        ASSERT_TRUE(Game().GetDoll());
        EXPECT_EQ(Game().GetDoll()->Owner()->name, c.started);
        EXPECT_EQ(Preferences::GetInt("enum_boy"), c.boy);
        EXPECT_EQ(log.Count(LogLevel::Error, "names no entry of girls"), c.clamped ? 1 : 0);
        // The record itself keeps what was stored.
        EXPECT_EQ(Preferences::GetInt("couple" + std::to_string(i + 1) + "_girl"), c.girl);
        EXPECT_EQ(SaveManager::GetSavesCount(), 3);

        // The next pass clicks another couple, so ending this round has to bring back the couple
        // list and close the city panel.
        Game().BtnEndOfRate();
        Frames(1);
        EXPECT_TRUE(Active(kPanel + "/CouplesList"));
        EXPECT_FALSE(Active(kPanel + "/PanelEnumCityes"));
    }
}

TEST_F(OpenDollTest, LongPressRevealsDeleteWithoutSelecting) {
    SaveManager::AddSave(1, 0, 0);
    Start();
    const std::string element = kCouples + "/Content/Podium0";
    // No couple has id 0, so a selection made by mistake would show as a change of this value.
    Preferences::SetInt("current_save", 0);

    Hold(element + "/CoupleButton", 0.6f);
    EXPECT_TRUE(Active(element + "/BtnDelete"));
    EXPECT_FALSE(Active(kPanel + "/PanelEnumCityes"));

    Hold(element + "/CoupleButton", 0.05f);  // only takes the delete button away
    EXPECT_FALSE(Active(element + "/BtnDelete"));
    EXPECT_FALSE(Active(kPanel + "/PanelEnumCityes"));
    EXPECT_EQ(Preferences::GetInt("current_save"), 0);

    Hold(element + "/CoupleButton", 0.05f);
    EXPECT_TRUE(Active(kPanel + "/PanelEnumCityes"));
    EXPECT_EQ(Preferences::GetInt("current_save"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "ButtonCouples"), 0);
}

// With the portrait on disk the file must go too, and no error may be logged.
TEST_F(OpenDollTest, DeletingTheOnlyCoupleRebuildsAnEmptyList) { DeleteOnlyCouple(true); }

// A missing portrait is reported, and the couple still goes.
TEST_F(OpenDollTest, DeletingACoupleWithoutPortraitStillDeletesIt) { DeleteOnlyCouple(false); }

}  // namespace
