// Background rewards: the city check on the couple-selection screen grants them; the fly-in presents the
// newest, and the rewards panel scrolls to it when it is opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../TestWav.h"
#include "../TestWorld.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleEffect.h"
#include "platform/store/PreferenceStore.h"
#include "progression/BGRewardsGetShow.h"
#include "progression/Panel_BG_Rewards.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"
#include "selection/OpenDoll.h"

namespace {

// Builds the panel's cells as comma-joined JSON objects, leaving out the comma before the first so
// the result fits straight between brackets. Cells are 100 wide and 110 apart: cell 0 sits at x
// 60, cell 1 at 170 and cell 5 at 610. The scroll test depends on these positions. The parameter
// name "GetReaward" has to stay spelled this way, because the tests read it back under the same
// name.
std::string Cells(int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += (i ? "," : "") + std::string(R"({"name":"Cell)") + std::to_string(i) +
               R"(","rect":{"anchorMin":[0,0.5],"anchorMax":[0,0.5],"pos":[)" + std::to_string(60 + 110 * i) +
               R"(,0],"size":[100,100]},"components":[{"type":"Image"},
                 {"type":"Animator","parameters":["ShowReward","GetReaward"],"clips":["animations/still.json"]}]})";
    return out;
}

// Lists the paths of those cells for the panel's "rewards" array. The order gives each cell its
// reward index, and the names and parent path must match what Cells and SceneJson build.
std::string CellRefs(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + std::string("\"Canvas/PanelRewards/Content/Cell") + std::to_string(i) + "\"";
    return out;
}

// Three fly-in entries (the first two with a city panel) and six panel cells; the showcase spot sits above the
// centre and the awards button in the top-right corner.
std::string SceneJson() {
    // RewardShow and its pictures start inactive, so a test can tell that a win switched them on.
    // PanelRewards carries the scroll view, the audio source and the panel script together, which
    // is why those references all name the same object. The content is 670 wide in a 300 wide view
    // and hangs from its left edge, so clamped scrolling leaves it an x between -370 and 0.
    return R"({"objects":[
 {"name":"Canvas","rect":{},"components":[{"type":"Canvas","referenceResolution":[360,640]}],"children":[
  {"name":"Cities","rect":{},"children":[
    {"name":"City0","rect":{},"components":[{"type":"Animator","parameters":["GetReward","AlreadyGet"],"clips":["animations/still.json"]}]},
    {"name":"City1","rect":{},"components":[{"type":"Animator","parameters":["GetReward","AlreadyGet"],"clips":["animations/still.json"]}]}]},
  {"name":"BtnAwards","rect":{"anchorMin":[1,1],"anchorMax":[1,1],"pos":[-40,-40],"size":[50,50]},
   "components":[{"type":"Image"},{"type":"Animator","parameters":["GetReward"],"clips":["animations/still.json"]}]},
  {"name":"RewardShow","active":false,"rect":{},"components":[
    {"type":"BGRewardsGetShow","placeForRewardShowPublic":"Canvas/RewardShow/Spot","buttonAwardsPublic":"Canvas/BtnAwards",
     "buttonAwardsAnimPublic":"Canvas/BtnAwards","particlePublic":"Canvas/RewardShow/Spot",
     "rewards":[{"rewardObject":"Canvas/RewardShow/R0","cityPanel":"Canvas/Cities/City0"},
                {"rewardObject":"Canvas/RewardShow/R1","cityPanel":"Canvas/Cities/City1"},
                {"rewardObject":"Canvas/RewardShow/R2"}]}],
   "children":[
    {"name":"Spot","rect":{"pos":[0,100],"size":[10,10]},"components":[{"type":"ParticleEffect","count":5,"lifetime":0.5,"size":[4,4]}]},
    {"name":"R0","active":false,"rect":{"pos":[0,-200],"size":[60,60]},"components":[{"type":"Image"}]},
    {"name":"R1","active":false,"rect":{"pos":[0,-200],"size":[60,60]},"components":[{"type":"Image"}]},
    {"name":"R2","active":false,"rect":{"pos":[0,-200],"size":[60,60]},"components":[{"type":"Image"}]}]},
  {"name":"PanelRewards","rect":{"size":[300,120]},"components":[{"type":"Image"},
     {"type":"ScrollView","content":"Canvas/PanelRewards/Content","vertical":false,"inertia":false,"movementType":"Clamped"},
     {"type":"AudioSource","clip":"audio/open.wav","playOnAwake":false},
     {"type":"Panel_BG_Rewards","scrollRect":"Canvas/PanelRewards","contentPanel":"Canvas/PanelRewards/Content",
      "audios":"Canvas/PanelRewards","rewards":[)" +
           CellRefs(6) + R"(]}],
   "children":[{"name":"Content","rect":{"anchorMin":[0,0.5],"anchorMax":[0,0.5],"pivot":[0,0.5],"size":[670,110]},"children":[)" +
           Cells(6) + R"(]}]}]},
 {"name":"GameController","active":false,"components":[{"type":"OpenDoll","panelBGRewards":"Canvas/PanelRewards",
   "bGRewardsGetShow":"Canvas/RewardShow"}]}]})";
}

// The leading :: is needed: this one-argument overload hides the global helper of the same name
// inside the namespace.
void WriteSilentWav(const std::filesystem::path& path) { ::WriteSilentWav(path, 0.5f); }

// Each test gets a freshly loaded scene and drives the city check, the fly-in and the panel
// directly, moving time on only through Wait or world.Frames.
class BGRewardsTest : public ::testing::Test {
protected:
    // The clip and the sound are written before the scene that names them is loaded. If loading
    // fails, the ASSERT leaves SetUp and the test body is skipped, so the pointers below it are
    // not used while null.
    void SetUp() override {
        world.Write("animations/still.json", R"({"length":1,"loop":true})");
        WriteSilentWav(world.dir / "audio" / "open.wav");
        ASSERT_TRUE(world.LoadScene(SceneJson())) << world.engine->FatalMessage();
        city = world.engine->FindAnywhere("GameController")->GetComponent<OpenDoll>();
        flyIn = world.engine->FindAnywhere("RewardShow")->GetComponent<BGRewardsGetShow>();
        panel = world.Get<Panel_BG_Rewards>("Canvas/PanelRewards");
    }
    // A good rating, then the city panel opens.
    void CountedVisit() {
        // Set again on every visit, so the result doesn't depend on what an earlier check left in
        // the preference.
        Prefs::break_city_(0);
        city->CheckingLockCity();
    }
    // Counts a second as 60 frames, so 0.55 s is 33 frames. Rounding rather than truncating keeps
    // a product just under a whole number from losing a frame.
    void Wait(float seconds) { world.Frames(static_cast<int>(std::lround(seconds * 60))); }
    // Looked up by bare name because the pictures start inactive; the names therefore have to stay
    // unique in the scene.
    SceneObject* Picture(int i) const { return world.engine->FindAnywhere("R" + std::to_string(i)); }
    // The path must exist and carry an Animator, since the result of the lookup is used without a
    // check.
    Animator* Anim(const std::string& path) const { return world.engine->FindPath(path)->GetComponent<Animator>(); }
    Vec3 PositionOf(const std::string& path) const { return world.engine->FindPath(path)->GetTransform().Position(); }
    // Compares x and y only; the half-unit tolerance absorbs small rounding in the layout and the
    // tweens.
    static void ExpectNear(Vec3 got, Vec3 want, float tol = 0.5f) {
        EXPECT_NEAR(got.x, want.x, tol);
        EXPECT_NEAR(got.y, want.y, tol);
    }

    // The world owns the scene, and the pointers below only borrow from it. Once a test destroys
    // RewardShow, flyIn must not be used again.
    TestWorld world;
    OpenDoll* city = nullptr;
    BGRewardsGetShow* flyIn = nullptr;
    Panel_BG_Rewards* panel = nullptr;
};

TEST_F(BGRewardsTest, TheSixthCountedVisitWinsRewardZeroWhichFliesInAndWaitsInThePanel) {
    for (int visit = 1; visit <= 5; ++visit) {
        CountedVisit();
        EXPECT_EQ(Preferences::GetInt(PrefKeys::citycont), visit);
    }
    EXPECT_FALSE(world.engine->FindAnywhere("RewardShow")->ActiveSelf());
    EXPECT_FALSE(panel->isShowBgReward);

    CountedVisit();
    // The sixth visit removes the counter's key instead of storing 0, so the next round counts
    // from 1 again, while the total of wins goes up.
    EXPECT_FALSE(Preferences::HasKey(PrefKeys::citycont));
    EXPECT_EQ(Preferences::GetInt(PrefKeys::global_city_count), 1);
    EXPECT_TRUE(panel->GetShowStatus());
    // The reward's index is the number of wins before this one, here 0.
    EXPECT_EQ(panel->NextOpen(), 0);
    EXPECT_TRUE(Anim("Canvas/PanelRewards/Content/Cell0")->GetBool("ShowReward"));
    EXPECT_FALSE(Anim("Canvas/PanelRewards/Content/Cell1")->GetBool("ShowReward"));

    // The fly-in: it pops up where it stands, grows to the showcase spot and sparkles, then flies into the
    // awards button, about 3.5 s in all.
    SceneObject* pic = Picture(0);
    Transform& t = pic->GetTransform();
    EXPECT_TRUE(pic->ActiveInHierarchy());
    // No frame has run since the win, so the picture is active but still at scale 0.
    EXPECT_EQ(t.localScale.x, 0);
    // Taken before the first Wait, because the picture leaves this place later on.
    const Vec3 start = t.Position();
    const Vec3 spot = PositionOf("Canvas/RewardShow/Spot");
    const Vec3 button = PositionOf("Canvas/BtnAwards");
    Wait(0.55f);
    EXPECT_FLOAT_EQ(t.localScale.x, 1);
    ExpectNear(t.Position(), start);
    Wait(1.5f);  // 2.05 s
    ExpectNear(t.Position(), spot);
    EXPECT_FLOAT_EQ(t.localScale.x, 2.7f);
    EXPECT_TRUE(world.Get<ParticleEffect>("Canvas/RewardShow/Spot")->IsPlaying());
    // The city panel is marked between 2.05 s and 3.05 s, after the picture has reached the
    // showcase spot but before the button reacts.
    EXPECT_FALSE(Anim("Canvas/Cities/City0")->GetBool("GetReward"));
    Wait(1.0f);  // 3.05 s: on its way to the button
    EXPECT_TRUE(Anim("Canvas/Cities/City0")->GetBool("GetReward"));
    EXPECT_FALSE(Anim("Canvas/BtnAwards")->GetBool("GetReward"));
    // This check and the one at 3.6 s bracket the arrival: at 207 frames the picture is still
    // visible and the button idle, at 216 it has shrunk to 0 and the button is lit. Changing a
    // fly-in duration means moving these times too.
    Wait(0.4f);  // 3.45 s
    EXPECT_FALSE(Anim("Canvas/BtnAwards")->GetBool("GetReward"));
    EXPECT_GT(t.localScale.x, 0);
    Wait(0.15f);  // 3.6 s
    EXPECT_TRUE(Anim("Canvas/BtnAwards")->GetBool("GetReward"));
    ExpectNear(t.Position(), button);
    EXPECT_EQ(t.localScale.x, 0);
    EXPECT_TRUE(pic->ActiveSelf());  // parked at the button

    // Opening the panel scrolls the new reward to the content's origin and plays its opening with a sound.
    Audio::ClearPlayLog();
    // Moved off its resting place first, so the scroll has something to do. Cell 0 lies at x 60,
    // so the content must end at -60; reward 1 would need -170.
    world.engine->FindPath("Canvas/PanelRewards/Content")->GetComponent<RectTransform>()->anchoredPosition = {-200, 0};
    panel->OpenPanelBgReward();
    EXPECT_FLOAT_EQ(world.engine->FindPath("Canvas/PanelRewards/Content")->GetComponent<RectTransform>()->anchoredPosition.x, -60);
    EXPECT_TRUE(Anim("Canvas/PanelRewards/Content/Cell0")->GetBool("GetReaward"));
    // An ASSERT, because back() on an empty log would be undefined.
    ASSERT_EQ(Audio::PlayLog().size(), 1u);
    EXPECT_EQ(Audio::PlayLog().back().clip, "audio/open.wav");
    EXPECT_TRUE(panel->isShowBgReward);  // until the panel is closed

    panel->ClosePanelBGReward();
    EXPECT_FALSE(panel->isShowBgReward);
    EXPECT_FALSE(world.engine->FindAnywhere("PanelRewards")->ActiveSelf());
    flyIn->CloseClick();
    EXPECT_FALSE(world.engine->FindAnywhere("RewardShow")->ActiveSelf());
    EXPECT_FALSE(Anim("Canvas/BtnAwards")->GetBool("GetReward"));
    EXPECT_EQ(world.log.Errors(), std::vector<std::string>{});
}

TEST_F(BGRewardsTest, LaterWinsKeepTheWaitingRewardAndMarkWhatWasWon) {
    // Five visits are filled in directly, so the next counted one is the sixth and wins.
    Preferences::SetInt(PrefKeys::citycont, 5);
    CountedVisit();  // reward 0
    Preferences::SetInt(PrefKeys::citycont, 5);
    CountedVisit();  // reward 1, while reward 0 still waits in the panel
    // The second win raises the total to 2 but leaves the index waiting in the panel at 0.
    EXPECT_EQ(panel->NextOpen(), 0);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::global_city_count), 2);
    // Both fly in side by side; hiding the fly-in screen doesn't stop them.
    flyIn->CloseClick();
    // No frame has run between the two wins, so both fly-ins start together and 216 frames carry
    // both past their arrival.
    Wait(3.6f);
    EXPECT_EQ(Picture(1)->GetTransform().localScale.x, 0);
    ExpectNear(Picture(1)->GetTransform().Position(), PositionOf("Canvas/BtnAwards"));
    // CloseClick came before the arrival, so the flag set on landing stays on.
    EXPECT_TRUE(Anim("Canvas/BtnAwards")->GetBool("GetReward"));

    // Every check marks the won rewards again: the panel's cells, and the fly-in's entries one behind.
    CountedVisit();
    // With two wins, cells 0 and 1 are marked and cells 2 to 5 are not. The streamed index tells
    // which cell failed.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Anim("Canvas/PanelRewards/Content/Cell" + std::to_string(i))->GetBool("ShowReward"), i < 2) << i;
    // Two wins mark only entry 0 as already received, which also turns its GetReward off; City1
    // keeps the GetReward its own fly-in set.
    EXPECT_TRUE(Anim("Canvas/Cities/City0")->GetBool("AlreadyGet"));
    EXPECT_FALSE(Anim("Canvas/Cities/City0")->GetBool("GetReward"));
    EXPECT_FALSE(Anim("Canvas/Cities/City1")->GetBool("AlreadyGet"));
    EXPECT_TRUE(Anim("Canvas/Cities/City1")->GetBool("GetReward"));

    // With the sound off the panel still scrolls and animates, silently; with nothing waiting it does nothing.
    Prefs::IsSoundEnabled(false);
    Audio::ClearPlayLog();
    panel->OpenPanelBgReward();
    EXPECT_TRUE(Anim("Canvas/PanelRewards/Content/Cell0")->GetBool("GetReaward"));
    EXPECT_TRUE(Audio::PlayLog().empty());
    panel->ClosePanelBGReward();
    Prefs::IsSoundEnabled(true);
    // Sound is back on and the panel active again, so silence on this second opening can only mean
    // that no reward was waiting. Reward 1, won while 0 waited, was not queued behind it.
    world.engine->FindAnywhere("PanelRewards")->SetActive(true);
    panel->OpenPanelBgReward();
    EXPECT_TRUE(Audio::PlayLog().empty());
    EXPECT_FALSE(Anim("Canvas/PanelRewards/Content/Cell1")->GetBool("GetReaward"));
    EXPECT_EQ(world.log.Errors(), std::vector<std::string>{});
}

TEST_F(BGRewardsTest, AnExhaustedListAndTheFixedIndicesChangeNothingAndTheRunnerGoesWithTheFlyIn) {
    // Three fly-ins and six cells: reward 3 has no fly-in, reward 6 no cell.
    Preferences::SetInt(PrefKeys::global_city_count, 3);
    // With three wins stored, the next reward is index 3: the panel has a cell for it, but the
    // fly-in's entries end at 2, so only the panel reacts.
    Preferences::SetInt(PrefKeys::citycont, 5);
    CountedVisit();
    EXPECT_FALSE(world.engine->FindAnywhere("RewardShow")->ActiveSelf());
    EXPECT_TRUE(panel->isShowBgReward);
    // Cleared by hand, so the next check shows whether index 6, just past the last cell 5, sets it
    // again.
    panel->isShowBgReward = false;
    panel->ShowNewBGReward(6);
    EXPECT_FALSE(panel->isShowBgReward);
    panel->GetNewReward();  // the fixed reward 4
    EXPECT_EQ(panel->NextOpen(), 4);
    EXPECT_EQ(world.log.Errors(), std::vector<std::string>{});

    // The last win left the fly-in screen hidden, so it is switched on before its method is called
    // directly.
    world.engine->FindAnywhere("RewardShow")->SetActive(true);
    flyIn->ShowReward();  // the fixed reward 2
    EXPECT_TRUE(Picture(2)->ActiveSelf());
    // The fly-in runs on a separate object, which is why hiding the screen doesn't stop it.
    // Destroying the screen has to take this object along.
    SceneObject* runner = world.engine->FindAnywhere("BGRewardsGetShowRunner");
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner, BGRewardsGetShow::corRunner()->Owner());
    world.engine->Destroy(world.engine->FindAnywhere("RewardShow"));
    // Gives the destruction a frame to be carried out before the runner is looked up again.
    world.Frames(1);
    EXPECT_EQ(world.engine->FindAnywhere("BGRewardsGetShowRunner"), nullptr);
    // Longer than the 3.6 s a fly-in needs to land, so one still running would have lit the button
    // by now.
    Wait(4);
    EXPECT_FALSE(Anim("Canvas/BtnAwards")->GetBool("GetReward"));  // that fly-in stopped with it
}

}  // namespace
