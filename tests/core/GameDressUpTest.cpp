// The dress-up controller in a small dressing room: a scene file with the named panels, the camera carrying
// GameDressUp and TouchScreen, a boy in the scene, and item lists and a girl doll as template files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../TestWorld.h"
#include "../platform/SceneTestWorld.h"
#include "app/Registration.h"
#include "core/DistanceToCentr.h"
#include "core/Doll.h"
#include "core/EquippableItem.h"
#include "core/EquippableItemGroup.h"
#include "core/GameDressUp.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Bindings.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScrollView.h"
#include "progression/ItemForStars.h"
#include "saves/PrefKeys.h"
#include "saves/RestoringDollState.h"

namespace {

namespace fs = std::filesystem;

const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#c48"/></svg>)";

// An item: a renderer and a box collider at a local position, with its slots.
std::string Item(const std::string& name, const std::string& slots, float x, float y, float w, float h, int order,
                 const std::string& extra = "") {
    return R"({"name":")" + name + R"(","transform":{"position":[)" + std::to_string(x) + "," + std::to_string(y) +
           R"(,0]},"components":[{"type":"SpriteRenderer","sortingOrder":)" + std::to_string(order) +
           R"(},{"type":"BoxCollider2D","size":[)" + std::to_string(w) + "," + std::to_string(h) +
           R"(]},{"type":"EquippableItem","neededSlots":[)" + slots + "]" + extra + R"(}]})";
}

std::string Group(const std::string& name, const std::vector<std::string>& itemNames, const std::vector<std::string>& children,
                  const std::string& preset = "") {
    std::string items, kids;
    for (auto& n : itemNames) items += (items.empty() ? "" : ",") + std::string("\"./") + n + "\"";
    for (auto& c : children) kids += (kids.empty() ? "" : ",") + c;
    if (!preset.empty()) kids = preset + (kids.empty() ? "" : ",") + kids;
    return R"({"name":")" + name +
           R"(","components":[{"type":"EquippableItemGroup","icon":"art/icon.svg","bg":"art/bg.svg","bgSelected":"art/bgSel.svg",)"
           R"("itemBg":"art/itemBg.svg","itemBgEquipped":"art/itemBgOn.svg","items":[)" +
           items + R"(]}],"children":[)" + kids + "]}";
}

std::string Preset(float x, float y, float size) {
    return R"({"name":"CamPreset","active":false,"transform":{"position":[)" + std::to_string(x) + "," + std::to_string(y) +
           R"(,-10]},"components":[{"type":"Camera","orthographicSize":)" + std::to_string(size) + "}]}";
}

std::string List(const std::string& name, const std::vector<std::string>& groups) {
    std::string refs, kids;
    for (auto& g : groups) {
        std::string gname = g.substr(9, g.find('"', 9) - 9);  // {"name":"<gname>"
        refs += (refs.empty() ? "" : ",") + std::string("\"./") + gname + "\"";
        kids += (kids.empty() ? "" : ",") + g;
    }
    return R"({"name":")" + name + R"(","components":[{"type":"EquippableItemGroupList","icon":"art/icon.svg","groups":[)" + refs +
           R"(]}],"children":[)" + kids + "]}";
}

std::string EmptyGroups(int n) {
    std::vector<std::string> groups;
    groups.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) groups.push_back(Group("G" + std::to_string(n) + "_" + std::to_string(i), {}, {}));
    return List("List" + std::to_string(n), groups);
}

std::string DollObject(const std::string& name, float x, const std::string& doll) {
    return R"({"name":")" + name + R"(","transform":{"position":[)" + std::to_string(x) +
           R"(,0,0]},"components":[{"type":"AudioSource"},{"type":"DollVoice"},{"type":"Doll")" + doll +
           R"(}],"children":[{"name":"Body","transform":{"position":[0,-3,0]},"components":[{"type":"SpriteRenderer","sortingOrder":0},)"
           R"({"type":"BoxCollider2D","size":[2,2]}],"children":[{"name":"Head"}]}]})";
}

// A UI rectangle: anchors, position and size in canvas units.
std::string UiRect(float ax0, float ay0, float ax1, float ay1, float x, float y, float w, float h) {
    auto f = [](float v) { return std::to_string(v); };
    return R"("rect":{"anchorMin":[)" + f(ax0) + "," + f(ay0) + R"(],"anchorMax":[)" + f(ax1) + "," + f(ay1) + R"(],"pos":[)" + f(x) + "," +
           f(y) + R"(],"size":[)" + f(w) + "," + f(h) + "]}";
}

std::string Click(const std::string& method, const std::string& arg = "") {
    return R"({"type":"Button","onClick":[{"target":"Main Camera","component":"GameDressUp","method":")" + method + "\"" +
           (arg.empty() ? "" : R"(,"arg":)" + arg) + "}]}";
}

std::string SceneJson(float transitionSec) {
    return R"({"objects":[
 {"name":"Main Camera","tag":"MainCamera","transform":{"position":[0,0,-10]},"components":[
   {"type":"Camera","orthographicSize":5},
   {"type":"TouchScreen","rootUICanvas":"Canvas"},
   {"type":"GameDressUp","panelDollSelection":"Canvas/PanelDollSelection","popupScreenshot":"Canvas/PopupScreenshot",
    "popupUnequipQ":"Canvas/PopupUnequipQ","imgItemToUnequip":"Canvas/PopupUnequipQ/ImgItem",
    "itemGroupsLists":["template:lists/Girl","template:lists/Boy","template:lists/List4","template:lists/List7","template:lists/List0"],
    "itemsEquippedByDefault":["template:lists/Girl/Bg_girl_1/Bg1","template:lists/Girl/Hair_girl_1/Hair1"],
    "slotsThatCantBeEmpty":["Girl_Hair"],
    "is_active_doll":[null,"Boy"],"scrollRectDoll":"Canvas/Carousel",
    "cameraTransitionDurationSec":)" +
           std::to_string(transitionSec) + R"(}]},
 )" + DollObject("Boy", 2, "") +
           R"(,
 {"name":"Canvas","rect":{},"components":[{"type":"Canvas","referenceResolution":[360,640]}],"children":[
   {"name":"ScrollRectItemGroups",)" +
           UiRect(0, 0, 1, 0, 0, 110, 0, 50) +
           R"(,"components":[{"type":"Image"},{"type":"ScrollView","content":"Canvas/ScrollRectItemGroups/PanelItemGroups","vertical":false}],
    "children":[{"name":"PanelItemGroups",)" +
           UiRect(0, 0.5f, 0, 0.5f, 0, 0, 0, 50) + R"(,"children":[
      {"name":"BtnItemGroup0",)" +
           UiRect(0, 0.5f, 0, 0.5f, 24, 0, 48, 48) + R"(,"components":[{"type":"Image"},)" + Click("OnItemGroupBtnPressed", "\".\"") +
           R"(],
       "children":[{"name":"Icon","components":[{"type":"Image","raycastTarget":false}]}]}]}]},
   {"name":"ScrollRectItems",)" +
           UiRect(0, 0, 1, 0, 0, 40, 0, 60) +
           R"(,"components":[{"type":"Image"},{"type":"ScrollView","content":"Canvas/ScrollRectItems/PanelItems","vertical":false}],
    "children":[{"name":"PanelItems",)" +
           UiRect(0, 0.5f, 0, 0.5f, 0, 0, 0, 60) + R"(,"children":[
      {"name":"BtnItem0",)" +
           UiRect(0, 0.5f, 0, 0.5f, 24, 0, 48, 48) + R"(,"components":[{"type":"Image"},)" + Click("OnItemBtnPressed", "\".\"") +
           R"(,{"type":"BtnItem","icon":"./Icon","lockGameProgres":"./Lock","backGameProgres":"./Back","breakGlass":"./Glass"}],
       "children":[{"name":"Icon","components":[{"type":"Image","raycastTarget":false}]},{"name":"Lock"},{"name":"Back"},{"name":"Glass"}]}]}]},
   {"name":"Carousel",)" +
           UiRect(0, 1, 0, 1, 60, -30, 100, 40) +
           R"(,"components":[{"type":"Image","raycastTarget":false},{"type":"ScrollView","content":"Canvas/Carousel/Content","vertical":false,"inertia":false}],
    "children":[{"name":"Content",)" +
           UiRect(0, 0.5f, 0, 0.5f, 0, 0, 300, 40) + R"(}]},
   {"name":"PanelDollSelection",)" +
           UiRect(0, 0.3f, 1, 1, 0, 0, 0, 0) + R"(,"components":[{"type":"Image"}]},
   {"name":"PopupScreenshot",)" +
           UiRect(0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 100, 100) + R"(,"components":[{"type":"Image"}]},
   {"name":"PopupUnequipQ",)" +
           UiRect(0.5f, 0.5f, 0.5f, 0.5f, 0, 200, 200, 120) + R"(,"components":[{"type":"Image"}],"children":[
      {"name":"ImgItem","components":[{"type":"Image"}]},
      {"name":"BtnYes",)" +
           UiRect(0.5f, 0.5f, 0.5f, 0.5f, -50, -40, 60, 30) + R"(,"components":[{"type":"Image"},)" + Click("OnUnequipItemA", "true") +
           R"(]}]}]}]})";
}

// The engine reads data/ of the world's folder. Preferences can be set before the scene opens.
class GameDressUpTest : public WorldTest {
protected:
    GameDressUpTest() : WorldTest({.assets = "data"}) {
        for (const char* s : {"icon", "bg", "bgSel", "itemBg", "itemBgOn", "topIcon"}) Write(std::string("art/") + s + ".svg", kSvg);

        const std::string backg = R"(},{"type":"backg")";  // closes the item and adds the background component
        Write(
            "templates/lists/Girl.json",
            List(
                "GirlList",
                {Group("Hair_girl_1", {"Hair1", "Hair2"},
                       {Item("Hair1", "\"Girl_Hair\"", 0, 2, 2, 1, 12), Item("Hair2", "\"Girl_Hair\"", 0, 2, 2, 1, 12)}, Preset(0, 2, 2)),
                 Group(
                     "Top_girl_1", {"Top1", "Set1"},
                     {Item("Top1", "\"Girl_TShirt\"", 0, 0, 2, 4, 10, R"(,"iconSprite":"art/topIcon.svg")"),
                      R"({"name":"Set1","components":[{"type":"EquippableItem","neededSlots":["Girl_Dress"],"inHeadAndBody":true}],"children":[)" +
                          Item("SetTop", "\"Girl_TShirt\"", 0, 0, 2, 2, 10) + "," + Item("SetSkirt", "\"Girl_Skirt\"", 0, -1, 2, 2, 9) +
                          "]}"}),
                 Group("Bg_girl_1", {"Bg1"}, {Item("Bg1", "\"BackgroundPicture\"", 0, 0, 40, 40, -10, backg)})}));
        Write("templates/lists/Boy.json",
              List("BoyList", {Group("Hat_boy_1", {"Hat1", "Coat1"},
                                     {Item("Hat1", "\"Girl_Hat\"", 0, 3, 2, 1, 12), Item("Coat1", "\"Girl_Jacket\"", 0, 0, 2, 2, 10)},
                                     Preset(3, 3, 1.5f))}));  // the boy stands at x = 2
        Write("templates/lists/List4.json", EmptyGroups(4));
        Write("templates/lists/List7.json", EmptyGroups(7));
        Write("templates/lists/List0.json", List("List0", {}));
        Write("templates/dolls/Girl1.json",
              DollObject("Girl1", 0, R"(,"defaultDollSpecificItems":["template:lists/Girl/Top_girl_1/Top1"])"));
    }

    void Write(const std::string& relative, const std::string& text) { TestWorld::Write("data/" + relative, text); }

    // A new engine over the same store, with the audio output afresh.
    void MakeEngine() { RestartEngine(); }
    // The scene, as an entry into the dress-up room does it. The preference store keeps what a test set.
    void OpenScene(float transitionSec = 0) {
        MakeEngine();
        Write("scenes/GameDressUp.json", SceneJson(transitionSec));
        ASSERT_TRUE(LoadSceneNamed("GameDressUp")) << engine->FatalMessage();
        ctl_ = Find("Main Camera")->GetComponent<GameDressUp>();
        ASSERT_NE(ctl_, nullptr);
        cam_ = Find("Main Camera")->GetComponent<Camera>();
    }

    // What the couple selection and the automation script do: `call "Main Camera" GameDressUp StartGameWithDoll
    // template:dolls/Girl1`.
    void StartCouple(int coupleId) {
        ctl_->current_couple_id = coupleId;
        MethodArg arg;
        arg.object = engine->GetTemplates().Get("dolls/Girl1");
        std::string error;
        ASSERT_TRUE(InvokeMethod(Find("Main Camera"), "GameDressUp", "StartGameWithDoll", arg, error)) << error;
        ASSERT_NE(ctl_->GetDoll(), nullptr);
    }

    EquippableItem* Template(const std::string& id) const {
        auto it = ctl_->RestoreDict().find(id);
        return it == ctl_->RestoreDict().end() ? nullptr : it->second.Get();
    }
    Doll* Girl() const { return ctl_->GetDoll(); }
    Doll* Boy() const { return Find("Boy")->GetComponent<Doll>(); }
    bool Wears(Doll* d, const std::string& id) const { return d->HasItemEquipped(Template(id)); }
    static std::vector<std::string> Pending() {
        std::vector<std::string> out;
        for (auto& i : RestoringDollState::Inst().tempSave) out.push_back(i.ToString());
        return out;
    }
    std::shared_ptr<Sprite> Art(const std::string& name) const {
        std::string error;
        return engine->GetResources().LoadSprite("art/" + name + ".svg", SpriteOptions{}, error);
    }
    Sprite* ImageOf(const std::string& path) const { return Find(path)->GetComponent<Image>()->sprite.get(); }
    void Tap(Vec2 world) { TapScreen(cam_->WorldToScreenPoint({world.x, world.y, 0})); }
    void TapScreen(Vec2 screen) {
        Input::QueueTouchDown(0, screen);
        Frames(1);
        Input::QueueTouchUp(0, screen);
        Frames(1);
    }
    bool HasError(const std::string& part) const { return log.Has(LogLevel::Error, part); }
    // Lines other than errors that contain `part`.
    int InfoCount(const std::string& part) const { return log.Count(LogLevel::Info, part) + log.Count(LogLevel::Warning, part); }
    std::vector<std::string> Errors() const { return log.Lines(LogLevel::Error); }
    void SaveOutfit(int coupleId, const std::vector<std::string>& entries) {
        const std::string list = PrefKeys::OutfitListName(coupleId);
        for (size_t i = 0; i < entries.size(); ++i) Preferences::SetString(PrefKeys::AlstElement(list, static_cast<int>(i)), entries[i]);
        Preferences::SetInt(PrefKeys::AlstCount(list), static_cast<int>(entries.size()));
    }

    GameDressUp* ctl_ = nullptr;
    Camera* cam_ = nullptr;
};

TEST_F(GameDressUpTest, NewCoupleWearsTheDefaultsAndRecordsThem) {
    // No stored outfit, and a stored outfit of 0 entries, are the same thing.
    for (bool zeroCount : {false, true}) {
        SCOPED_TRACE(zeroCount ? "count 0 stored" : "nothing stored");
        if (zeroCount) Preferences::SetInt(PrefKeys::AlstCount(PrefKeys::OutfitListName(1)), 0);
        Preferences::DeleteKey(PrefKeys::new_couple_pressed);
        OpenScene();
        // The scene opens on the couple selection.
        EXPECT_EQ(GameDressUp::Instance(), ctl_);
        EXPECT_TRUE(Find("Canvas/PanelDollSelection")->ActiveSelf());
        EXPECT_FALSE(Find("Canvas/PopupUnequipQ")->ActiveSelf());
        EXPECT_FALSE(Find("Canvas/PopupScreenshot")->ActiveSelf());
        EXPECT_EQ(Preferences::GetInt(PrefKeys::group_index, -1), 0);
        EXPECT_EQ(Preferences::GetInt(PrefKeys::first_l), 1);
        // Sets have no id; their parts do.
        EXPECT_NE(Template("Top_girl_1/SetTop"), nullptr);
        EXPECT_EQ(Template("Top_girl_1/Set1"), nullptr);

        StartCouple(1);
        EXPECT_EQ(Girl()->Owner()->name, "Girl1(Clone)");
        for (const char* id : {"Bg_girl_1/Bg1", "Hair_girl_1/Hair1", "Top_girl_1/Top1"}) EXPECT_TRUE(Wears(Girl(), id)) << id;
        EXPECT_EQ(Pending(), (std::vector<std::string>{"Bg_girl_1/Bg1", "Hair_girl_1/Hair1", "Top_girl_1/Top1"}));
        EXPECT_EQ(Preferences::GetInt(PrefKeys::FirstLaunch), 1);
        EXPECT_EQ(Preferences::GetInt(PrefKeys::current_couple_id, 99), 0);
        EXPECT_EQ(Preferences::GetInt(PrefKeys::is_active_doll, -1), 0);
        EXPECT_FALSE(Find("Canvas/PanelDollSelection")->ActiveSelf());
        EXPECT_FALSE(ctl_->new_start);

        // A new couple's portrait is taken once, one frame after the start.
        EXPECT_EQ(InfoCount("MakePicture 1"), 0);
        Frames(1);
        EXPECT_EQ(InfoCount("MakePicture 1"), 1);
        Frames(2);
        EXPECT_EQ(InfoCount("MakePicture 1"), 1);
        EXPECT_EQ(Preferences::GetInt(PrefKeys::new_couple_pressed, 1), 0);
        log.Clear();
    }
}

TEST_F(GameDressUpTest, RestorePutsEachEntryOnItsOwnDollAndSkipsWhatItCantUse) {
    // Two damaged entries of a megabyte each: the log shows their start and their length, not the whole text.
    const std::string huge = std::string(1 << 20, 'x');
    SaveOutfit(3, {"Hair_girl_1/Hair2", "Hat_boy_1/Hat1", "a/b/c", "Top_girl_1/Gone", "Bg_girl_1/Bg1", "Top_girl_1/SetTop",
                   "Hat_boy_1/Coat1", "Top_girl_1/" + huge, huge});
    Preferences::SetInt(PrefKeys::new_couple_pressed, 0);
    OpenScene();
    StartCouple(3);

    EXPECT_TRUE(Wears(Girl(), "Hair_girl_1/Hair2"));
    EXPECT_TRUE(Wears(Girl(), "Top_girl_1/SetTop"));
    EXPECT_FALSE(Wears(Girl(), "Top_girl_1/Top1"));  // no defaults on a restored couple
    EXPECT_TRUE(Wears(Boy(), "Hat_boy_1/Hat1"));
    EXPECT_TRUE(Wears(Boy(), "Hat_boy_1/Coat1"));
    // A stored background is never put back; the city's goes to the doll whose tabs hold the backdrops,
    // whichever doll the last entry named.
    EXPECT_FALSE(Wears(Boy(), "Bg_girl_1/Bg1"));
    EXPECT_TRUE(Wears(Girl(), "Bg_girl_1/Bg1"));
    EXPECT_TRUE(HasError("a/b/c"));
    EXPECT_TRUE(HasError("Top_girl_1/Gone"));
    EXPECT_TRUE(HasError("saved item Top_girl_1/xxx"));
    EXPECT_TRUE(HasError("... (1048576 bytes)' is not <group>/<item>"));
    EXPECT_EQ(InfoCount(" bytes)"), 2);  // the "-> " line of each
    for (auto& line : log) EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 120);
    // The unreadable text can't be kept; the unknown id stays pending so a rating doesn't lose it.
    EXPECT_EQ(Pending(), (std::vector<std::string>{"Hair_girl_1/Hair2", "Hat_boy_1/Hat1", "Top_girl_1/Gone", "Bg_girl_1/Bg1",
                                                   "Top_girl_1/SetTop", "Hat_boy_1/Coat1", "Top_girl_1/" + huge}));
    EXPECT_EQ(Preferences::GetInt(PrefKeys::is_active_doll, -1), 0);
    Frames(2);
    EXPECT_EQ(InfoCount("MakePicture"), 0);  // an existing couple keeps its portrait
}

TEST_F(GameDressUpTest, ItemButtonsToggleAndAnItemThatCantBeMissedStaysUntilReplaced) {
    OpenScene();
    StartCouple(1);
    // The hair tab is selected at the start; hair may change but never go.
    Find("Canvas/ScrollRectItems/PanelItems/BtnItem0")->GetComponent<Button>()->Click();
    EXPECT_TRUE(Wears(Girl(), "Hair_girl_1/Hair1"));
    Find("Canvas/ScrollRectItems/PanelItems/BtnItem1")->GetComponent<Button>()->Click();
    EXPECT_TRUE(Wears(Girl(), "Hair_girl_1/Hair2"));
    EXPECT_FALSE(Wears(Girl(), "Hair_girl_1/Hair1"));
    EXPECT_EQ(ImageOf("Canvas/ScrollRectItems/PanelItems/BtnItem0"), Art("itemBg").get());
    EXPECT_EQ(ImageOf("Canvas/ScrollRectItems/PanelItems/BtnItem1"), Art("itemBgOn").get());
    EXPECT_EQ(Pending(), (std::vector<std::string>{"Bg_girl_1/Bg1", "Top_girl_1/Top1", "Hair_girl_1/Hair2"}));

    // A set's button shows it worn through its first part, and pressing it dresses the parts.
    Find("Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup1")->GetComponent<Button>()->Click();
    EXPECT_EQ(Preferences::GetInt(PrefKeys::group_index), 1);
    EXPECT_EQ(ImageOf("Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup1"), Art("bgSel").get());
    EXPECT_EQ(ImageOf("Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup0"), Art("bg").get());
    EXPECT_EQ(ImageOf("Canvas/ScrollRectItems/PanelItems/BtnItem0"), Art("itemBgOn").get());
    EXPECT_EQ(ImageOf("Canvas/ScrollRectItems/PanelItems/BtnItem1/Icon"), nullptr);
    Find("Canvas/ScrollRectItems/PanelItems/BtnItem1")->GetComponent<Button>()->Click();
    EXPECT_TRUE(Wears(Girl(), "Top_girl_1/SetTop"));
    EXPECT_TRUE(Wears(Girl(), "Top_girl_1/SetSkirt"));
    EXPECT_FALSE(Wears(Girl(), "Top_girl_1/Top1"));
    EXPECT_EQ(ImageOf("Canvas/ScrollRectItems/PanelItems/BtnItem0"), Art("itemBg").get());
    EXPECT_EQ(ImageOf("Canvas/ScrollRectItems/PanelItems/BtnItem1"), Art("itemBgOn").get());
    EXPECT_EQ(ImageOf("Canvas/ScrollRectItems/PanelItems/BtnItem0/Icon"), Art("topIcon").get());

    // A removable item comes off with a second press.
    Find("Canvas/ScrollRectItems/PanelItems/BtnItem1")->GetComponent<Button>()->Click();
    EXPECT_FALSE(Wears(Girl(), "Top_girl_1/SetTop"));
    EXPECT_EQ(Pending(), (std::vector<std::string>{"Bg_girl_1/Bg1", "Hair_girl_1/Hair2"}));
}

TEST_F(GameDressUpTest, DollTabsZoomOutOnlyOnARepeatedPress) {
    Preferences::SetInt(PrefKeys::enum_boy, 1);
    OpenScene();
    const Vec3 full{0, 0, -10};
    StartCouple(1);
    // Starting a couple keeps the full view although the first tab has a camera preset.
    EXPECT_EQ(cam_->GetTransform().Position(), full);

    struct Step {
        const char* press;
        Vec3 pos;
        float size;
        int list;
    };
    const Step steps[] = {
        {"boy", {3, 3, -10}, 1.5f, 1},  // the boy's first tab
        {"girl", {0, 2, -10}, 2, 0},  // girl, boy, girl: the girl's tabs again, not a zoom-out
        {"girl", full, 5, 0},  // the same tab twice: full view
        {"girl", full, 5, 0},          {"boy", {3, 3, -10}, 1.5f, 1}, {"boy", full, 5, 1},
    };
    for (const Step& s : steps) {
        std::string(s.press) == "girl" ? ctl_->BtnEnumGirl() : ctl_->BtnEnumBoy();
        EXPECT_EQ(cam_->GetTransform().Position(), s.pos) << s.press;
        EXPECT_FLOAT_EQ(cam_->orthographicSize, s.size) << s.press;
        EXPECT_EQ(ctl_->ViewedItemGroupListIndex(), s.list) << s.press;
        EXPECT_EQ(Preferences::GetInt(PrefKeys::is_active_doll), std::string(s.press) == "girl" ? 0 : 1);
    }

    // A stored boy number that names no list (damaged or foreign data) gives him his own tabs, with an error line:
    // he must never be dressed from the girl's tabs still on display.
    for (int stored : {7, -3}) {
        ctl_->BtnEnumGirl();
        Preferences::SetInt(PrefKeys::enum_boy, stored);
        ctl_->BtnEnumBoy();
        EXPECT_TRUE(HasError("boy number " + std::to_string(stored) + " names no item group list")) << stored;
        EXPECT_EQ(ctl_->ViewedItemGroupListIndex(), 1) << stored;
        EXPECT_EQ(Preferences::GetInt(PrefKeys::is_active_doll), 1);
    }
}

TEST_F(GameDressUpTest, EveryCoupleStartsInTheFullViewWithTheGirlsTabs) {
    Preferences::SetInt(PrefKeys::enum_boy, 1);
    OpenScene(0.5f);
    StartCouple(1);
    // The last couple ended zoomed on the boy's tab, with a transition still under way.
    ctl_->BtnEnumBoy();
    Frames(10, 0.1f);
    ctl_->BtnEnumGirl();
    Frames(1, 0.1f);
    ASSERT_TRUE(ctl_->IsCameraMoving());
    ctl_->BtnEndOfRate();
    Frames(1);
    StartCouple(2);
    EXPECT_FALSE(ctl_->IsCameraMoving());
    EXPECT_EQ(cam_->GetTransform().Position(), (Vec3{0, 0, -10}));
    EXPECT_FLOAT_EQ(cam_->orthographicSize, 5);
    EXPECT_EQ(ctl_->ViewedItemGroupListIndex(), 0);
    Frames(5, 0.1f);
    EXPECT_EQ(cam_->GetTransform().Position(), (Vec3{0, 0, -10}));
    // Her tab counts as pressed once: a press now is the second, the full view.
    ctl_->BtnEnumGirl();
    Frames(10, 0.1f);
    EXPECT_EQ(cam_->GetTransform().Position(), (Vec3{0, 0, -10}));
}

TEST_F(GameDressUpTest, CameraTransitionsRunForTheirDurationAndRestartFromWhereTheCameraIs) {
    const Vec3 full{0, 0, -10}, hair{0, 2, -10};
    OpenScene(0.5f);
    ctl_->ViewItemGroupList(0);  // the hair tab: a preset at (0, 2) size 2
    const float dt = 0.1f;
    // The first step runs at once: nothing has moved yet.
    EXPECT_TRUE(ctl_->IsCameraMoving());
    EXPECT_EQ(cam_->GetTransform().Position(), full);
    Frames(2, dt);
    Vec3 mid = cam_->GetTransform().Position();
    EXPECT_NEAR(mid.y, 0.8f, 1e-4);
    EXPECT_NEAR(cam_->orthographicSize, 5 + (2 - 5) * 0.4f, 1e-4);

    // 0.2 s in, a new framing (the top tab has no preset: the full view) starts from here and takes 0.5 s more.
    ctl_->SetCameraParamsForItemGroup(1);
    Frames(1, dt);
    EXPECT_NEAR(cam_->GetTransform().Position().y, mid.y * 0.8f, 1e-4);
    Frames(3, dt);
    EXPECT_TRUE(ctl_->IsCameraMoving());
    EXPECT_GT(cam_->GetTransform().Position().y, 0.0f);
    Frames(1, dt);
    EXPECT_FALSE(ctl_->IsCameraMoving());
    EXPECT_EQ(cam_->GetTransform().Position(), full);
    EXPECT_EQ(cam_->orthographicSize, 5.0f);

    // With no duration the camera jumps.
    OpenScene(0);
    ctl_->ViewItemGroupList(0);
    EXPECT_FALSE(ctl_->IsCameraMoving());
    EXPECT_EQ(cam_->GetTransform().Position(), hair);
    EXPECT_EQ(cam_->orthographicSize, 2.0f);
}

TEST_F(GameDressUpTest, GroupButtonsGrowHideAndSizeTheirPanel) {
    OpenScene();
    auto panelWidth = [&](const char* path) { return Find(path)->GetRectTransform()->sizeDelta.x; };
    EXPECT_EQ(panelWidth("Canvas/ScrollRectItemGroups/PanelItemGroups"), 0.0f);  // sized for no groups at creation

    struct Case {
        int list;
        size_t shown, buttons;  // buttons are never destroyed: hidden ones wait for a longer list
    };
    for (Case c : {Case{2, 4, 4}, Case{3, 7, 7}, Case{2, 4, 7}}) {
        ctl_->ViewItemGroupList(c.list);
        const auto& buttons = ctl_->BtnItemGroups();
        ASSERT_EQ(buttons.size(), c.buttons);
        for (size_t k = 0; k < buttons.size(); ++k) {
            EXPECT_EQ(buttons[k]->name, "BtnItemGroup" + std::to_string(k));
            EXPECT_EQ(buttons[k]->Parent(), Find("Canvas/ScrollRectItemGroups/PanelItemGroups"));
            EXPECT_EQ(buttons[k]->ActiveSelf(), k < c.shown) << "list " << c.list << " button " << k;
        }
        EXPECT_EQ(ImageOf("Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup3/Icon"), Art("icon").get());
        EXPECT_FLOAT_EQ(panelWidth("Canvas/ScrollRectItemGroups/PanelItemGroups"), 48.5f * static_cast<float>(c.shown));
        EXPECT_EQ(ctl_->SelectedItemGroupIndex(), 0);
    }

    // The girl's hair tab: two item buttons, 97 units.
    ctl_->ViewItemGroupList(0);
    EXPECT_FLOAT_EQ(panelWidth("Canvas/ScrollRectItems/PanelItems"), 97.0f);
    EXPECT_TRUE(Find("Canvas/ScrollRectItems/PanelItems/BtnItem1")->ActiveSelf());

    // A list without groups hides every tab and leaves the items of the tab selected before.
    ctl_->ViewItemGroupList(4);
    for (auto& b : ctl_->BtnItemGroups()) EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(ctl_->ItemsInSelectedGroup().size(), 2u);
    EXPECT_FLOAT_EQ(panelWidth("Canvas/ScrollRectItems/PanelItems"), 97.0f);
}

// An item earned with stars and not yet open has no button in its row, and the row closes up; once the stars
// open it, its button is back, marked as earned with stars.
TEST_F(GameDressUpTest, AStarLockedItemHasNoButtonUntilItsStarsOpenIt) {
    OpenScene();
    EquippableItem* hair2 = Template("Hair_girl_1/Hair2");
    ASSERT_NE(hair2, nullptr);
    hair2->inProgres = true;
    SceneObject* stars = engine->CreateObject("ItemsForStars", nullptr, false);
    auto* bar = stars->AddComponent<ItemForStars>();
    bar->lockedItems = {Ref<EquippableItem>(hair2)};
    stars->SetActive(true);
    ctl_->itemForStars = bar;
    StartCouple(1);
    auto width = [&] { return Find("Canvas/ScrollRectItems/PanelItems")->GetRectTransform()->sizeDelta.x; };
    SceneObject* button = Find("Canvas/ScrollRectItems/PanelItems/BtnItem1");
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/ScrollRectItems/PanelItems/BtnItem0")->ActiveSelf());
    EXPECT_FLOAT_EQ(width(), 48.5f);
    EXPECT_TRUE(button->FindChild("Lock")->ActiveSelf());

    bar->UnlockItem(0);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_FLOAT_EQ(width(), 97.0f);
    EXPECT_FALSE(button->FindChild("Lock")->ActiveSelf());
    EXPECT_TRUE(button->FindChild("Back")->ActiveSelf());
    EXPECT_EQ(Preferences::GetInt(PrefKeys::alreadyOpen), 1);
}

TEST_F(GameDressUpTest, TapOnAWornItemAsksAndTheAnswerDecides) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        OpenScene();
        StartCouple(yes ? 1 : 2);  // a couple of its own: couple 1 keeps the first round's work as its draft
        Tap({0, 0});  // the top lies over the background
        ASSERT_TRUE(Find("Canvas/PopupUnequipQ")->ActiveSelf());
        EXPECT_EQ(ctl_->DisplayedItemToUnequip()->Owner()->name, "Top1(Clone)");
        EXPECT_EQ(ImageOf("Canvas/PopupUnequipQ/ImgItem"), Art("topIcon").get());

        if (yes) TapScreen(Find("Canvas/PopupUnequipQ/BtnYes")->GetComponent<Image>()->ScreenRect().Center());
        else ctl_->OnUnequipItemA(false);
        EXPECT_FALSE(Find("Canvas/PopupUnequipQ")->ActiveSelf());
        EXPECT_EQ(Wears(Girl(), "Top_girl_1/Top1"), !yes);
        EXPECT_EQ(Girl()->Owner()->FindChild("Top1(Clone)") != nullptr, !yes);
        auto pending = Pending();
        EXPECT_EQ(std::count(pending.begin(), pending.end(), "Top_girl_1/Top1"), yes ? 0 : 1);
        EXPECT_EQ(ctl_->DisplayedItemToUnequip(), nullptr);
    }
}

TEST_F(GameDressUpTest, TouchesThatOpenNoQuestion) {
    OpenScene();
    StartCouple(1);
    Boy()->EquipItem(Template("Hat_boy_1/Hat1"), false);
    struct Case {
        const char* what;
        Vec2 world;
    };
    const Case cases[] = {
        {"the background", {2, 4}},
        {"the doll's own body", {0, -2.5f}},
        {"hair over the top: a slot that can't be empty", {0, 2}},
        {"the boy's hat while the girl is dressed", {2, 3}},
    };
    for (const Case& c : cases) {
        Tap(c.world);
        EXPECT_FALSE(Find("Canvas/PopupUnequipQ")->ActiveSelf()) << c.what;
    }
    // The couple selection covers the doll: a touch there is a UI touch and never reaches her top.
    ctl_->ResetDressUp();
    Tap({0, 0});
    EXPECT_FALSE(Find("Canvas/PopupUnequipQ")->ActiveSelf());
    EXPECT_NE(ctl_->DisplayedItemToUnequip()->Owner()->name, "Top1(Clone)");
}

TEST_F(GameDressUpTest, EndOfRateDropsTheGirlAndKeepsTheBoy) {
    OpenScene();
    StartCouple(1);
    Boy()->EquipItem(Template("Hat_boy_1/Hat1"), false);
    ctl_->BtnEndOfRate();
    Frames(1);
    EXPECT_EQ(engine->FindAnywhere("Girl1(Clone)"), nullptr);
    EXPECT_EQ(ctl_->is_active_doll[0].Get(), nullptr);
    EXPECT_TRUE(Wears(Boy(), "Hat_boy_1/Hat1"));
    EXPECT_TRUE(Find("Canvas/PanelDollSelection")->ActiveSelf());
    EXPECT_FALSE(Preferences::HasKey(PrefKeys::group_index));

    // The next couple starts him bare: couple 2 has no stored outfit, couple 1's coat is what couple 3 stored.
    StartCouple(2);
    Frames(1);
    EXPECT_FALSE(Wears(Boy(), "Hat_boy_1/Hat1"));
    EXPECT_EQ(engine->FindAnywhere("Hat1(Clone)"), nullptr);
    ctl_->BtnEndOfRate();
    SaveOutfit(3, {"Hat_boy_1/Hat1", "Hair_girl_1/Hair2"});
    Boy()->EquipItem(Template("Hat_boy_1/Coat1"), false);
    Boy()->EquipItem(Template("Hat_boy_1/Hat1"), false);
    StartCouple(3);
    Frames(1);
    // Worn before the start and stored for the couple: on him (a toggle against what he wore took it off).
    EXPECT_TRUE(Wears(Boy(), "Hat_boy_1/Hat1"));
    EXPECT_FALSE(Wears(Boy(), "Hat_boy_1/Coat1"));
    EXPECT_EQ(engine->FindAnywhere("Coat1(Clone)"), nullptr);
    EXPECT_NE(engine->FindAnywhere("Hat1(Clone)"), nullptr);
}

TEST_F(GameDressUpTest, ItemMarksFollowTheDollShownAndTheGroupOpen) {
    Preferences::SetInt(PrefKeys::enum_boy, 1);
    OpenScene();
    StartCouple(1);
    const std::string btn = "Canvas/ScrollRectItems/PanelItems/BtnItem";
    auto press = [&](const std::string& path) { Find(path)->GetComponent<Button>()->Click(); };
    // The girl wears Hair1 (a default) and opens her third group: "group_index" 2, which the boy's one-group
    // list doesn't have.
    press("Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup2");
    ASSERT_EQ(Preferences::GetInt(PrefKeys::group_index), 2);
    EXPECT_EQ(ImageOf(btn + "0"), Art("itemBgOn").get()) << "her backdrop";
    log.Clear();

    ctl_->BtnEnumBoy();
    EXPECT_EQ(ImageOf(btn + "0"), Art("itemBg").get()) << "he wears no hat: the girl's mark is gone";
    EXPECT_EQ(ImageOf(btn + "1"), Art("itemBg").get());
    press(btn + "1");
    EXPECT_EQ(ImageOf(btn + "1"), Art("itemBgOn").get()) << "his coat";
    EXPECT_EQ(Errors(), std::vector<std::string>{});

    // Back to her: her worn hair is marked, not his outfit.
    ctl_->BtnEnumGirl();
    EXPECT_EQ(ImageOf(btn + "0"), Art("itemBgOn").get());
    EXPECT_EQ(ImageOf(btn + "1"), Art("itemBg").get());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(GameDressUpTest, TheBackdropGoesOnTheDollWhoseTabsHoldItAndACoupleWearsOne) {
    // The last run ended on the boy's tab.
    Preferences::SetInt(PrefKeys::is_active_doll, 1);
    OpenScene();
    // The boy still wears a backdrop from an earlier couple of this visit.
    Boy()->EquipItem(Template("Bg_girl_1/Bg1"), false);
    StartCouple(1);
    EXPECT_TRUE(Wears(Girl(), "Bg_girl_1/Bg1"));
    EXPECT_TRUE(Wears(Girl(), "Hair_girl_1/Hair1")) << "her defaults are hers";
    EXPECT_FALSE(Wears(Boy(), "Bg_girl_1/Bg1")) << "one backdrop for the couple";
    EXPECT_FALSE(Wears(Boy(), "Hair_girl_1/Hair1"));

    // Picking a backdrop while the boy's tab is open still dresses the girl's side of the scene.
    ctl_->BtnEnumBoy();
    Girl()->UnequipItem(Template("Bg_girl_1/Bg1"), false);
    ctl_->ToggleItemEquippedState(Template("Bg_girl_1/Bg1"), true);
    EXPECT_TRUE(Wears(Girl(), "Bg_girl_1/Bg1"));
    EXPECT_FALSE(Wears(Boy(), "Bg_girl_1/Bg1"));
}

TEST_F(GameDressUpTest, CarouselArrowsPushEvenFromTheEnds) {
    OpenScene();
    ScrollView* view = Find("Canvas/Carousel")->GetComponent<ScrollView>();
    struct Case {
        float start;
        bool right;
        float clamped, push;
    };
    for (Case c : {Case{1, true, 0.9999f, -270}, Case{0, false, 0.0001f, 270}, Case{0.5f, true, 0.5f, -270}}) {
        view->StopMovement();
        view->SetHorizontalNormalizedPosition(c.start);
        c.right ? ctl_->ScrollRightItemGroupsList() : ctl_->ScrollLeftItemGroupsList();
        EXPECT_NEAR(view->HorizontalNormalizedPosition(), c.clamped, 1e-4) << c.start;
        EXPECT_EQ(view->velocity, (Vec2{c.push, 0})) << c.start;
    }
}

TEST(CarouselTest, EntriesShrinkAndRiseWithDistanceAndTheNearestIsDrawnLast) {
    SceneTestWorld world;
    auto entry = [](const char* name, float x) {
        return std::string(R"({"name":")") + name + R"(","transform":{"position":[)" + std::to_string(x) +
               R"(,-110,0]},"components":[{"type":"DistanceToCentr","centr":"Centre"}]})";
    };
    ASSERT_TRUE(world.LoadScene(std::string(R"({"objects":[{"name":"Centre","transform":{"position":[0,-110,0]}},
      {"name":"Row","components":[{"type":"SelectionOrdering","center":"Centre","dolls":["Row/Far","Row/Near","Row/Mid","Row/Twin"]}],
       "children":[)") + entry("Far", 64) +
                                "," + entry("Near", 0) + "," + entry("Mid", 16) + "," + entry("Twin", -16) + "]}]}"))
        << world.engine->FatalMessage();
    world.Frames(1);
    struct Case {
        const char* name;
        float scale, y;
    };
    // Within 32 units: full size, lowered to -110; at 64 units, k = 0.5.
    for (Case c : {Case{"Near", 1, -110}, Case{"Mid", 1, -110}, Case{"Far", 0.9f, -95}}) {
        Transform& t = world.Find(std::string("Row/") + c.name)->GetTransform();
        EXPECT_FLOAT_EQ(t.localScale.x, c.scale) << c.name;
        EXPECT_FLOAT_EQ(t.localScale.y, c.scale) << c.name;
        EXPECT_FLOAT_EQ(t.localPosition.y, c.y) << c.name;
    }
    // Drawn farthest first; Mid and Twin are equally far and keep their list order every step.
    for (int step = 0; step < 3; ++step) {
        world.Frames(1);
        std::string order;
        for (auto& ch : world.Find("Row")->Children()) order += ch->name + " ";
        EXPECT_EQ(order, "Far Twin Mid Near ");
    }
}

}  // namespace
