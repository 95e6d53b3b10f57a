// The couple list of the couple-selection screen and the achievements on its podium elements, in a small
// scene: a canvas with the rewards panel, a scrolled list with its add-couple entry, and an element template
// with a chest, three achievement slots, a delete button and the delete hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../TestWorld.h"
#include "appearance/DollImgLoading.h"
#include "appearance/PortraitFiles.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/Bindings.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/ScrollView.h"
#include "podium/Chest.h"
#include "podium/DataAchives.h"
#include "podium/HallPlace.h"
#include "podium/PodiumManager.h"
#include "podium/ShowAchiv.h"
#include "podium/ShowAchiveOnPodium.h"
#include "progression/Panel_BG_Rewards.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"
#include "saves/SaveManager.h"

namespace {

// The element: its chest's opening animation brings the achievement panel out after 0.3 s.
const char* kElement = R"({"name":"Podium","active":false,"rect":{"size":[100,120]},"components":[{"type":"Image"},
  {"type":"DataAchives","achives":["Podium/Chest/AchivePanel/A0","Podium/Chest/AchivePanel/A1","Podium/Chest/AchivePanel/A2"],
   "button_delete":"Podium/BtnDelete","block":"Podium/Block","finger_trash":"Podium/Finger","chestAnim":"Podium/Chest"},
  {"type":"DollImgLoading","imagePrg":"Podium/BtnCouple/Portrait","imageDef":"Podium/BtnCouple/Default","thumbnail":true}],
 "children":[
  {"name":"BtnCouple","rect":{"size":[80,80]},"components":[{"type":"Image"},{"type":"Button"}],"children":[
    {"name":"Portrait","rect":{},"components":[{"type":"Image","raycastTarget":false}]},
    {"name":"Default","rect":{},"components":[{"type":"Image","raycastTarget":false}]}]},
  {"name":"BtnDelete","active":false,"rect":{}},
  {"name":"Block","active":false,"rect":{}},
  {"name":"Finger","active":false,"rect":{}},
  {"name":"Chest","rect":{"size":[30,30]},"components":[{"type":"Image"},
     {"type":"Animator","enabled":false,"clips":["animations/chest_open.json"]},
     {"type":"Chest","dollImage":"Podium/BtnCouple/Portrait","mylight":"Podium/Chest/Light","open":"Podium/Chest/Open",
      "close":"Podium/Chest/Close","achivePanel":"Podium/Chest/AchivePanel"}],
   "children":[
    {"name":"Light","active":false,"rect":{}},{"name":"Open","active":false,"rect":{}},{"name":"Close","rect":{}},
    {"name":"AchivePanel","active":false,"rect":{},"components":[{"type":"Image"},{"type":"ShowAchiveOnPodium","dataAchives":"Podium"}],
     "children":[
      {"name":"A0","rect":{},"components":[{"type":"Animator","parameters":["alreadyStayAchive","ShowAchive"],"clips":["animations/still.json"]}]},
      {"name":"A1","rect":{},"components":[{"type":"Animator","parameters":["alreadyStayAchive","ShowAchive"],"clips":["animations/still.json"]}]},
      {"name":"A2","rect":{},"components":[{"type":"Animator","parameters":["alreadyStayAchive","ShowAchive"],"clips":["animations/still.json"]}]}]}]}]})";

const char* kScene = R"({"objects":[
 {"name":"Canvas","rect":{},"components":[{"type":"Canvas","referenceResolution":[360,640]}],"children":[
  {"name":"Rewards","rect":{},"components":[{"type":"Panel_BG_Rewards"}]},
  {"name":"List","rect":{"anchorMin":[0,0.5],"anchorMax":[1,0.5],"size":[0,140]},
   "components":[{"type":"Image"},{"type":"OpacityGroup"},
     {"type":"ScrollView","content":"Canvas/List/Content","vertical":false,"inertia":false},
     {"type":"PodiumManager","podium_default":"template:ui/Podium","panelPodiums":"Canvas/List/Content",
      "plus":"Canvas/List/Content/Plus","scrollRect":"Canvas/List","contentPanel":"Canvas/List/Content"}],
   "children":[{"name":"Content","rect":{"anchorMin":[0,0.5],"anchorMax":[0,0.5],"pivot":[0,0.5],"size":[0,130]},
     "components":[{"type":"HorizontalLayout","spacing":10,"fitWidth":true}],
     "children":[{"name":"Plus","rect":{"size":[60,60]},"components":[{"type":"Image"}]}]}]}]}]})";

class PodiumTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Write("templates/ui/Podium.json", kElement);
        world.Write("animations/chest_open.json", R"({"length":0.4,"loop":false,
          "tracks":[{"path":"AchivePanel","property":"active","keys":[[0,false],[0.3,true]]}]})");
        world.Write("animations/still.json", R"({"length":1,"loop":true})");
    }

    void Wait(float seconds) { world.Frames(static_cast<int>(std::lround(seconds * 60))); }
    void Couples(int n) {
        for (int i = 0; i < n; ++i) SaveManager::AddSave(0, i, 0);
    }
    void Open() { ASSERT_TRUE(world.LoadScene(kScene)) << world.engine->FatalMessage(); }
    PodiumManager* Manager() const { return world.Get<PodiumManager>("Canvas/List"); }
    SceneObject* Element(int i) const { return world.Find("Canvas/List/Content/Podium" + std::to_string(i)); }
    DataAchives* Data(int i) const { return Element(i) ? Element(i)->GetComponent<DataAchives>() : nullptr; }
    Animator* Slot(int element, int slot) const {
        return Element(element)->FindChild("Chest/AchivePanel/A" + std::to_string(slot))->GetComponent<Animator>();
    }
    float Alpha() const { return world.Get<OpacityGroup>("Canvas/List")->alpha; }
    std::vector<std::string> ElementNames() const {
        std::vector<std::string> out;
        for (auto& c : world.Find("Canvas/List/Content")->Children()) out.push_back(c->name);
        return out;
    }

    TestWorld world;
};

TEST_F(PodiumTest, TheListMirrorsTheRegistryAndScrollsToTheCouplePlayedLast) {
    Couples(3);
    Prefs::current_couple_id(2);
    Preferences::SetInt(PrefKeys::finger_trash, 1);
    Open();
    EXPECT_EQ(ElementNames(), (std::vector<std::string>{"Podium0", "Podium1", "Podium2", "Plus"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Data(i)->id, i);
        EXPECT_EQ(Data(i)->couple_id, i + 1);
    }
    EXPECT_EQ(PodiumManager::instance(), nullptr);  // published on its first frame
    EXPECT_EQ(Alpha(), 0);

    // Two frames for the layout, then the list scrolls from its start only as far as the element needs to be
    // whole in view: Podium2 already is, with room after it, so the first card stays whole too.
    world.Frames(2);
    EXPECT_EQ(PodiumManager::instance(), Manager());
    const auto infos = world.log.Lines(LogLevel::Info);
    auto posf = std::find_if(infos.begin(), infos.end(), [](const std::string& l) { return l.rfind("posf2= ", 0) == 0; });
    ASSERT_NE(posf, infos.end());
    EXPECT_EQ(*posf, "posf2= -270");  // 2 x (100 + 10) + 50: its centre
    EXPECT_FLOAT_EQ(world.Get<RectTransform>("Canvas/List/Content")->anchoredPosition.x, 0);
    const Rect list = world.Get<RectTransform>("Canvas/List")->CanvasRect();
    const Rect card = Element(2)->GetRectTransform()->CanvasRect();
    EXPECT_GE(card.x, list.x);
    EXPECT_LE(card.x + card.w, list.x + list.w);
    // Then it fades in over 20 frames.
    EXPECT_NEAR(Alpha(), 0.05, 1e-5);
    world.Frames(18);
    EXPECT_LT(Alpha(), 1);
    world.Frames(1);
    EXPECT_EQ(Alpha(), 1);

    // A deletion rebuilds the list at once, renumbered; the old elements are gone from the list right away.
    SaveManager::DeleteSave(2);
    Manager()->LoadPodiums();
    const auto& podiums = Manager()->podiums;
    ASSERT_EQ(podiums.size(), 2u);
    EXPECT_EQ(podiums[1]->GetComponent<DataAchives>()->couple_id, 3);
    EXPECT_EQ(podiums[1]->GetComponent<DataAchives>()->id, 1);
    EXPECT_EQ(podiums[1]->name, "Podium1");
    world.Frames(1);
    EXPECT_EQ(ElementNames(), (std::vector<std::string>{"Podium0", "Podium1", "Plus"}));
    EXPECT_EQ(world.log.Errors(), std::vector<std::string>{});
}

// A long list holds pictures only for the entries on the screen or within a screen of it; scrolling brings the
// next ones in and lets those two screens behind go.
TEST_F(PodiumTest, ALongListShowsThumbnailsOnlyNearTheScreenAndFollowsTheScroll) {
    constexpr int kCouples = 30;
    Couples(kCouples);
    DecodedImage picture;
    picture.width = 40;
    picture.height = 50;
    picture.rgba.assign(size_t{40} * 50 * 4, 200);
    for (int id = 1; id <= kCouples; ++id) {
        std::string error;
        ASSERT_TRUE(PortraitFiles::Write(DollImgLoading::CreateCoupleImagePath(id), picture, error)) << error;
    }
    // How many screens away each element is (0: on the screen), as the list holds it now; the test world's screen
    // is 540 x 960 pixels over a 360 x 640 canvas.
    auto screensAway = [&](int i) {
        if (!Element(i)) return 99.0f;
        const Rect r = Element(i)->GetRectTransform()->CanvasRect();
        const float left = r.x * 1.5f, right = (r.x + r.w) * 1.5f;
        return right < 0 ? -right / 540 : left > 540 ? (left - 540) / 540 : 0.0f;
    };
    // Elements far from the view are not made at all (a long list would cost an element per couple).
    auto holds = [&](int i) {
        if (!Element(i)) return false;
        const bool holding = Element(i)->GetComponent<DollImgLoading>()->ShowsPortrait();
        EXPECT_EQ(Element(i)->FindChild("BtnCouple/Portrait")->ActiveSelf(), holding) << i;
        EXPECT_EQ(Element(i)->FindChild("BtnCouple/Default")->ActiveSelf(), !holding) << i;
        EXPECT_EQ(Element(i)->FindChild("BtnCouple/Portrait")->GetComponent<Image>()->sprite != nullptr, holding) << i;
        return holding;
    };
    Open();
    world.Frames(6);
    int held = 0;
    for (int i = 0; i < kCouples; ++i) {
        SCOPED_TRACE("element " + std::to_string(i) + ", " + std::to_string(screensAway(i)) + " screens away");
        if (screensAway(i) <= 1) {
            EXPECT_TRUE(holds(i));
        } else {
            EXPECT_FALSE(holds(i));
        }
        held += holds(i);
    }
    EXPECT_LT(held, kCouples / 2);

    // Scrolled to the end: the last ones come in; those more than two screens behind go.
    world.Get<RectTransform>("Canvas/List/Content")->anchoredPosition.x = -29 * 110;
    world.Frames(3);
    ASSERT_EQ(screensAway(29), 0);
    ASSERT_EQ(Element(0), nullptr) << "an element two dozen places behind is gone";
    int made = 0;
    for (int i = 0; i < kCouples; ++i) made += Element(i) != nullptr;
    EXPECT_LT(made, 12);
    for (int i = 0; i < kCouples; ++i) {
        SCOPED_TRACE("element " + std::to_string(i) + ", " + std::to_string(screensAway(i)) + " screens away");
        if (screensAway(i) <= 1) {
            EXPECT_TRUE(holds(i));
        } else if (screensAway(i) > 2) {
            EXPECT_FALSE(holds(i));
        }
    }

    // A hidden list holds no picture at all.
    world.Find("Canvas/List")->SetActive(false);
    for (int i = 0; i < kCouples; ++i)
        if (Element(i)) {
            EXPECT_FALSE(Element(i)->GetComponent<DollImgLoading>()->ShowsPortrait()) << i;
        }
    EXPECT_EQ(world.log.Errors(), std::vector<std::string>{});
}

// A run killed between writing a couple and its record (older versions wrote the list first) lists a couple with
// no girl and no boy: it is reported and left out rather than started as girl 0 and boy 0.
TEST_F(PodiumTest, AListedCoupleWithoutItsRecordIsReportedAndLeftOut) {
    Couples(3);
    Preferences::DeleteKey(PrefKeys::CoupleGirl(2));
    Preferences::DeleteKey(PrefKeys::CoupleBoy(2));
    Open();
    EXPECT_EQ(ElementNames(), (std::vector<std::string>{"Podium0", "Podium1", "Plus"}));
    EXPECT_EQ(Data(1)->couple_id, 3);
    const auto errors = world.log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("couple 2 is listed but its girl and boy are not stored"), std::string::npos) << errors[0];
}

TEST_F(PodiumTest, TheCouplePlayedLastIsFoundByItsIdAfterDeletions) {
    struct Case {
        const char* name;
        int deleted;  // couple id deleted from 1, 2, 3; 0: none
        int stored;  // "current_couple_id": the id minus one; -100: absent
        int focused;  // the element scrolled to; -1: none
    };
    const Case cases[] = {
        {"a couple before it was deleted", 1, 2, 1},
        {"it was deleted itself", 2, 1, -1},
        {"none deleted", 0, 1, 1},
        {"absent: 1, so couple 2", 0, -100, 1},
        {"damaged", 0, -3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.NewStore();
        world.log.Clear();
        Couples(3);
        if (c.deleted) SaveManager::DeleteSave(c.deleted);
        if (c.stored == -100) Preferences::DeleteKey(PrefKeys::current_couple_id);
        else Prefs::current_couple_id(c.stored);
        Open();
        world.Frames(3);
        const auto infos = world.log.Lines(LogLevel::Info);
        auto posf = std::find_if(infos.begin(), infos.end(), [](const std::string& l) { return l.rfind("posf", 0) == 0; });
        if (c.focused < 0) {
            EXPECT_EQ(posf, infos.end());
            EXPECT_EQ(Alpha(), 1) << "the list is not faded out";
        } else {
            ASSERT_NE(posf, infos.end());
            EXPECT_EQ(posf->rfind("posf" + std::to_string(c.focused) + "=", 0), 0u) << *posf;
        }
        EXPECT_EQ(world.log.Errors(), std::vector<std::string>{}) << "a deleted couple is no fault";
    }
}

TEST_F(PodiumTest, ALongListScrollsJustFarEnoughToShowTheCouplePlayedLastWhole) {
    Couples(6);
    Prefs::current_couple_id(5);
    Preferences::SetInt(PrefKeys::finger_trash, 1);
    Open();
    world.Frames(2);
    const Rect list = world.Get<RectTransform>("Canvas/List")->CanvasRect();
    const Rect card = Element(5)->GetRectTransform()->CanvasRect();
    EXPECT_LT(world.Get<RectTransform>("Canvas/List/Content")->anchoredPosition.x, 0);
    EXPECT_GE(card.x, list.x);
    EXPECT_NEAR(card.x + card.w, list.x + list.w - PodiumManager::kFocusMargin, 0.01);
}

TEST_F(PodiumTest, APendingAchievementIsGrantedWhenTheListIsBuiltAndAnnouncedByTheChest) {
    Couples(2);
    Preferences::SetInt(PrefKeys::finger_trash, 1);
    Preferences::SetInt(PrefKeys::SaveAchive(2), 2);
    Prefs::SetNewAchiveExist(2, true);
    Open();
    // Granted at once, for the couple that earned it only.
    EXPECT_EQ(Preferences::GetInt(PrefKeys::SaveAchive(2)), 3);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::SaveAchive(1)), 0);
    EXPECT_EQ(world.log.CountExact(LogLevel::Info, "HaweNewAwards"), 1);
    EXPECT_EQ(world.log.CountExact(LogLevel::Info, "Wait 0.5"), 1);
    EXPECT_EQ(Data(1)->panel_BG_Rewards.Get(), world.Get<Panel_BG_Rewards>("Canvas/Rewards"));

    // The chest opens 0.5 s later, and waits while a new background reward is on show.
    auto* rewards = world.Get<Panel_BG_Rewards>("Canvas/Rewards");
    rewards->isShowBgReward = true;
    Animator* chest = Data(1)->chestAnim.Get();
    world.Frames(29);
    EXPECT_FALSE(chest->Enabled());
    world.Frames(10);
    EXPECT_FALSE(chest->Enabled());
    EXPECT_EQ(world.log.CountExact(LogLevel::Info, "Opening"), 0);
    rewards->isShowBgReward = false;
    world.Frames(1);
    EXPECT_EQ(world.log.CountExact(LogLevel::Info, "Opening"), 1);
    EXPECT_TRUE(chest->Enabled());
    EXPECT_TRUE(Element(1)->FindChild("Chest")->GetComponent<Chest>()->isopen);
    EXPECT_FALSE(Data(0)->chestAnim->Enabled());

    // The opening brings the achievement panel out: the newest slot plays its first showing, the older stand.
    Wait(0.4f);
    ASSERT_TRUE(Element(1)->FindChild("Chest/AchivePanel")->ActiveInHierarchy());
    EXPECT_FALSE(chest->Enabled());  // the display stops the chest animation
    EXPECT_TRUE(Slot(1, 0)->GetBool("alreadyStayAchive"));
    EXPECT_TRUE(Slot(1, 1)->GetBool("alreadyStayAchive"));
    EXPECT_FALSE(Slot(1, 2)->GetBool("alreadyStayAchive"));
    EXPECT_TRUE(Slot(1, 2)->GetBool("ShowAchive"));
    EXPECT_FALSE(Slot(1, 0)->GetBool("ShowAchive"));
    EXPECT_FALSE(Prefs::GetNewAchiveExist(2));

    // The announcement over, the chest shuts by itself: the portrait shows again, and a tap opens the chest.
    Chest* box = Element(1)->FindChild("Chest")->GetComponent<Chest>();
    Wait(DataAchives::kAnnouncementSeconds);
    EXPECT_FALSE(box->isopen);
    EXPECT_FALSE(Element(1)->FindChild("Chest/AchivePanel")->ActiveSelf());
    box->onClick_chest();
    EXPECT_TRUE(box->isopen);
    EXPECT_TRUE(Element(1)->FindChild("Chest/AchivePanel")->ActiveSelf());

    // Shown again, every earned achievement stands; a rebuilt list grants nothing more.
    SceneObject* panel = Element(1)->FindChild("Chest/AchivePanel");
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_TRUE(Slot(1, 2)->GetBool("alreadyStayAchive"));
    Manager()->LoadPodiums();
    world.Frames(40);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::SaveAchive(2)), 3);
    EXPECT_EQ(world.log.CountExact(LogLevel::Info, "HaweNewAwards"), 1);
    EXPECT_EQ(world.log.Errors(), std::vector<std::string>{});
}

// One rating, one achievement: the list built again (add-couple, back; or a new run) before the chest has
// shown the award counts it no second time, opens the chest again, and the display still shows it as the newest.
TEST_F(PodiumTest, AGrantedAwardIsNeverCountedTwiceAndIsShownAsTheNewest) {
    Couples(1);
    Preferences::SetInt(PrefKeys::finger_trash, 1);
    Preferences::SetInt(PrefKeys::SaveAchive(1), 1);
    Prefs::SetNewAchiveExist(1, true);
    Open();
    EXPECT_EQ(Preferences::GetInt(PrefKeys::SaveAchive(1)), 2);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::NewAchive(1)), 2);
    for (int build = 0; build < 2; ++build) {
        Manager()->LoadPodiums();
        world.Frames(2);
    }
    EXPECT_EQ(Preferences::GetInt(PrefKeys::SaveAchive(1)), 2);
    EXPECT_EQ(world.log.CountExact(LogLevel::Info, "HaweNewAwards"), 3);
    // The chest of the newest build opens and brings the panel out: slot 1 is the new one.
    world.Frames(31);
    EXPECT_TRUE(Data(0)->chestAnim->Enabled());
    Wait(1.0f);
    ASSERT_TRUE(Element(0)->FindChild("Chest/AchivePanel")->ActiveInHierarchy());
    EXPECT_TRUE(Slot(0, 1)->GetBool("ShowAchive"));
    EXPECT_TRUE(Slot(0, 0)->GetBool("alreadyStayAchive"));
    EXPECT_FALSE(Slot(0, 1)->GetBool("alreadyStayAchive"));
    EXPECT_EQ(Preferences::GetInt(PrefKeys::NewAchive(1)), 0);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::SaveAchive(1)), 2);
}

TEST_F(PodiumTest, TheDisplayWalksOnlyTheSlotsThereAre) {
    struct Case {
        const char* name;
        int count;
        bool pending;
        std::vector<bool> stand, show;
    };
    const Case cases[] = {
        {"three earned, none pending", 3, false, {true, true, true}, {false, false, false}},
        {"more earned than slots", 14, false, {true, true, true}, {false, false, false}},
        {"pending beyond the slots", 13, true, {true, true, true}, {false, false, false}},
        {"pending with a count of 0", 0, true, {false, false, false}, {false, false, false}},
    };
    Couples(1);
    Open();
    DataAchives* data = Data(0);
    SceneObject* panel = Element(0)->FindChild("Chest/AchivePanel");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int s = 0; s < 3; ++s) {
            Slot(0, s)->SetBool("alreadyStayAchive", false);
            Slot(0, s)->SetBool("ShowAchive", false);
        }
        Preferences::SetInt(PrefKeys::SaveAchive(data->couple_id), c.count);
        // An award on show is a granted one: the list's build has counted it.
        if (c.pending) Prefs::SetNewAchiveGranted(data->couple_id);
        else Prefs::SetNewAchiveExist(data->couple_id, false);
        panel->SetActive(false);
        panel->SetActive(true);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(Slot(0, s)->GetBool("alreadyStayAchive"), c.stand[s]) << s;
            EXPECT_EQ(Slot(0, s)->GetBool("ShowAchive"), c.show[s]) << s;
        }
        EXPECT_EQ(Preferences::GetInt(PrefKeys::NewAchive(data->couple_id)), 0);
        EXPECT_EQ(Preferences::GetInt(PrefKeys::SaveAchive(data->couple_id)), c.count);  // the display never changes it
    }
    // A tap on the panel puts it away.
    PointerEventData e;
    panel->GetComponent<ShowAchiveOnPodium>()->OnPointerDown(e);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(PodiumTest, TheDeleteHintPointsAtOneLaterCardInViewOnceAndLeavesTheListWhereItIs) {
    // One couple: never.
    Couples(1);
    Open();
    world.Frames(6);
    EXPECT_FALSE(Element(0)->FindChild("Finger")->ActiveSelf());
    EXPECT_EQ(Preferences::GetInt(PrefKeys::finger_trash), 0);

    auto hinting = [this] {
        std::vector<int> out;
        // Only the cards near the view are made.
        for (int i = 0; i < static_cast<int>(SaveManager::GetSavesIndexes().size()); ++i)
            if (Element(i) && Element(i)->FindChild("Finger")->ActiveSelf()) out.push_back(i);
        return out;
    };
    const Rect list = world.Get<RectTransform>("Canvas/List")->CanvasRect();
    RectTransform* content = world.Get<RectTransform>("Canvas/List/Content");
    struct Case {
        const char* name;
        int couples, playedLast;  // list position of the couple played last
    };
    // Every later card used to point at once, each raising the list by 5 units: a long list left the screen.
    for (const Case& c : {Case{"a few, the list at its start", 3, 0}, Case{"many, scrolled to the middle", 40, 20},
                          Case{"many, scrolled to the end", 40, 39}}) {
        SCOPED_TRACE(c.name);
        Preferences::SetInt(PrefKeys::finger_trash, 0);
        Couples(c.couples - static_cast<int>(SaveManager::GetSavesIndexes().size()));
        Prefs::current_couple_id(SaveManager::GetSavesIndexes()[static_cast<size_t>(c.playedLast)] - 1);
        // The list shows again, as when the player comes back to it.
        world.Find("Canvas/List")->SetActive(false);
        world.Find("Canvas/List")->SetActive(true);
        world.Frames(8);
        const float restingY = content->Position().y;
        ASSERT_EQ(hinting().size(), 1u);
        const int at = hinting()[0];
        EXPECT_GE(at, 1);
        const Rect card = Element(at)->GetRectTransform()->CanvasRect();
        EXPECT_GE(card.x, list.x - 0.5f);
        EXPECT_LE(card.x + card.w, list.x + list.w + 0.5f);
        EXPECT_TRUE(Element(at)->FindChild("Block")->ActiveSelf());
        Wait(3.8f);
        EXPECT_EQ(hinting(), std::vector<int>{at});
        EXPECT_NEAR(content->Position().y, restingY, 0.01);
        Wait(0.3f);
        EXPECT_TRUE(hinting().empty());
        EXPECT_FALSE(Element(at)->FindChild("Block")->ActiveSelf());
        EXPECT_EQ(Preferences::GetInt(PrefKeys::finger_trash), 1);
    }

    // Shown once: later builds of the list point at nothing.
    Manager()->LoadPodiums();
    world.Frames(8);
    EXPECT_TRUE(hinting().empty());
}

TEST_F(PodiumTest, ListButtonsHideTheDeleteButtonsAndShowEarnedAchievements) {
    Couples(2);
    Preferences::SetInt(PrefKeys::finger_trash, 1);
    Preferences::SetInt(PrefKeys::SaveAchive(1), 1);
    Preferences::SetInt(PrefKeys::SaveAchive(2), 2);
    Open();
    for (int i : {0, 1}) {
        Element(i)->FindChild("BtnDelete")->SetActive(true);
        Element(i)->FindChild("BtnCouple")->GetComponent<Button>()->SetEnabled(false);
    }
    Manager()->ClearButtonsDelete();
    Manager()->ShowAchivements();
    for (int i : {0, 1}) {
        EXPECT_FALSE(Element(i)->FindChild("BtnDelete")->ActiveSelf());
        EXPECT_TRUE(Element(i)->FindChild("BtnCouple")->GetComponent<Button>()->Enabled());
    }
    EXPECT_TRUE(Slot(0, 0)->GetBool("alreadyStayAchive"));
    EXPECT_FALSE(Slot(0, 1)->GetBool("alreadyStayAchive"));
    EXPECT_TRUE(Slot(1, 1)->GetBool("alreadyStayAchive"));
    EXPECT_FALSE(Slot(1, 2)->GetBool("alreadyStayAchive"));
}

TEST_F(PodiumTest, TheChestTogglesAndCloseLeavesItsFlag) {
    Couples(1);
    Open();
    Chest* chest = Element(0)->FindChild("Chest")->GetComponent<Chest>();
    auto shown = [&](const char* child) { return Element(0)->FindChild(std::string("Chest/") + child)->ActiveSelf(); };
    Image* doll = chest->dollImage.Get();
    chest->onClick_chest();
    EXPECT_TRUE(chest->isopen);
    EXPECT_TRUE(shown("Light") && shown("Open") && shown("AchivePanel"));
    EXPECT_FALSE(shown("Close"));
    EXPECT_EQ(doll->color, (Color{0, 0, 0, 1}));
    chest->onClick_chest();
    EXPECT_FALSE(chest->isopen);
    EXPECT_FALSE(shown("Light") || shown("Open") || shown("AchivePanel"));
    EXPECT_TRUE(shown("Close"));
    EXPECT_EQ(doll->color, (Color{1, 1, 1, 1}));

    // Opened by the achievement flow, then closed: the flag stays, so the next tap closes it again.
    chest->isopen = true;
    chest->CloseChest();
    EXPECT_TRUE(chest->isopen);
    EXPECT_TRUE(shown("Close"));
    chest->onClick_chest();
    EXPECT_FALSE(chest->isopen);
}

TEST_F(PodiumTest, TheSelectionOpensOnTheGirlsUntilThereIsACouple) {
    for (int couples : {0, 2}) {
        SCOPED_TRACE(couples);
        world.NewStore();
        Couples(couples);
        Prefs::save_count(7);
        ASSERT_TRUE(world.LoadScene(R"({"objects":[{"name":"Couples"},{"name":"Girls"},{"name":"Icon"},
          {"name":"Starter","components":[{"type":"PodiumStarter","scrollCouples":"Couples","scrollGirls":"Girls","icon_girl":"Icon"}]}]})"));
        world.Frames(1);
        const bool none = couples == 0;
        EXPECT_EQ(world.engine->FindAnywhere("Couples")->ActiveSelf(), !none);
        EXPECT_EQ(world.engine->FindAnywhere("Girls")->ActiveSelf(), none);
        EXPECT_EQ(world.engine->FindAnywhere("Icon")->ActiveSelf(), none);
        EXPECT_EQ(Prefs::new_couple_pressed(), none ? 1 : 0);
        EXPECT_EQ(Prefs::save_count(), none ? 1 : 7);
        EXPECT_EQ(Prefs::current_save(), none ? 1 : 0);
    }
}

TEST_F(PodiumTest, DelayedRevealAndTheHallScene) {
    world.Write("scenes/Podium.json", R"({"objects":[{"name":"Hall"}]})");
    ASSERT_TRUE(world.LoadScene(R"({"objects":[{"name":"Trophy","active":false},
      {"name":"Shelf","components":[{"type":"ShowAchiv","achive":"Trophy"},{"type":"EndAnimations"}]}]})"));
    world.Frames(1);
    Wait(0.45f);
    EXPECT_FALSE(world.engine->FindAnywhere("Trophy")->ActiveSelf());
    Wait(0.1f);
    EXPECT_TRUE(world.engine->FindAnywhere("Trophy")->ActiveSelf());

    std::string error;
    ASSERT_TRUE(InvokeMethod(world.Find("Shelf"), "EndAnimations", "OPENSCENEPODIUM", {}, error)) << error;
    world.Frames(1);
    EXPECT_EQ(world.engine->ActiveScene()->Name(), "Podium");
}

}  // namespace

// The podium hall's steps: the couple dressed last on top, then the newest others; a step without a couple
// stays empty (its frame hidden, its note shown).
TEST(HallPlace, TheLastDressedOnTopThenTheNewestOthers) {
    const std::vector<int> ids = {1, 4, 6, 9};
    struct Case {
        int rank, last, couple;
    } cases[] = {{0, 4, 4},
                 {1, 4, 9},
                 {2, 4, 6},
                 {0, 9, 9},
                 {1, 9, 6},
                 {2, 9, 4},
                 // the couple last started was deleted: the newest take the steps
                 {0, 5, 9},
                 {1, 5, 6},
                 {3, 4, 1},
                 {4, 4, 0},
                 {-1, 4, 0}};
    for (const Case& c : cases) EXPECT_EQ(HallPlace::CoupleFor(c.rank, ids, c.last), c.couple) << c.rank << " " << c.last;
    EXPECT_EQ(HallPlace::CoupleFor(0, {}, 1), 0);
    EXPECT_EQ(HallPlace::CoupleFor(1, {3}, 3), 0);
}
