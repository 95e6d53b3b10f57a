#pragma once
// The couple selection in a small dress-up scene: the controller with two tab lists (the girl's, the boy's),
// three girls as templates, two city backgrounds, the selection panel with its lists, preview, city panel and
// delete question, the couple list with its podium element, and a preference store on a temp file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "core/GameDressUp.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "couples/OpenDoll.h"

class CouplesWorld : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        RegisterComponentTypes();
        dir = std::filesystem::temp_directory_path() / ("atelier-couples-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "user");
        sink = Log::AddSink([this](LogLevel level, const std::string& line) { log.push_back({level, line}); });
        store = std::make_unique<PreferenceStore>((dir / "user" / "prefs.sqlite3").string());
        EngineConfig config;
        config.assetsDir = dir.string();
        engine = std::make_unique<Engine>(config);
        engine->SetPreferenceStore(store.get());
        Application::SetPersistentDataPath((dir / "user").string());
        EventSystem::Install();
        Audio::Reset();
        Localization::LoadTableFromText("en", R"({"girls/a/name": "Mia", "girls/a/role": "Student", "girls/a/hobby": "Markets", "girls/b/name": "Sofia",
            "girls/b/role": "Ballet dancer", "girls/b/hobby": "Painting"})");
        for (const char* art : {"a", "avaA", "avaB", "avaC", "select_icon_1"}) Write(std::string("art/") + art + ".svg", kSvg);
        WriteTemplates();
    }
    void TearDown() override {
        engine.reset();
        store.reset();
        Input::Reset();
        EventSystem::Reset();
        Audio::Reset();
        Log::RemoveSink(sink);
        std::filesystem::remove_all(dir);
    }

    void Write(const std::string& relative, const std::string& text) const {
        auto p = dir / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    // Loads the scene and runs its first frame.
    void Start() {
        Write("scenes/GameDressUp.json", SceneJson());
        ASSERT_TRUE(engine->LoadFirstScene((dir / "scenes/GameDressUp.json").string())) << engine->FatalMessage();
        Frames(1);
        ASSERT_NE(GameDressUp::Instance, nullptr);
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine->RunFrame(dt);
    }

    SceneObject* Find(const std::string& path) const { return engine->FindPath(path); }
    bool Active(const std::string& path) const {
        SceneObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    // A click on a control, as the player's tap ends.
    void Click(const std::string& path) {
        SceneObject* o = Find(path);
        ASSERT_TRUE(o && o->ActiveInHierarchy()) << path << " is not shown";
        Button* b = o->GetComponent<Button>();
        ASSERT_TRUE(b) << path;
        b->Click();
    }
    // A finger held on an object's centre for `seconds` (frames of 1/60 s), then lifted.
    void Hold(const std::string& path, float seconds) {
        SceneObject* o = Find(path);
        ASSERT_TRUE(o && o->ActiveInHierarchy()) << path;
        Graphic* g = o->GetComponent<Graphic>();
        ASSERT_TRUE(g) << path;
        const Vec2 at = g->ScreenRect().Center();
        Input::QueueTouchDown(0, at);
        Frames(1);
        for (float t = 0; t < seconds; t += 1.0f / 60) Frames(1);
        Input::QueueTouchUp(0, at);
        Frames(1);
    }

    OpenDoll& Selection() const { return *Find("GameController")->GetComponent<OpenDoll>(); }
    GameDressUp& Game() const { return *GameDressUp::Instance; }

    // The new-couple path up to a confirmed city: girl entry `girl` ("Girl1".."Girl3"), city `city`.
    void MakeCouple(const std::string& girl, const std::string& city) {
        if (Active(kCouples + "/Content/Plus")) Click(kCouples + "/Content/Plus");
        Click(kPanel + "/GirlsList/ScrollGirls/Content/" + girl);
        Click(kPanel + "/WinPreview/BtnYes");
        Click(kPanel + "/BtnGo");
        Click(kPanel + "/PanelEnumCityes/BtnCity" + city);
        Click(kPanel + "/PanelEnumCityes/BtnOkCity");
    }

    int CountLines(LogLevel level, const std::string& part) const {
        int n = 0;
        for (auto& [l, line] : log)
            if (l == level && line.find(part) != std::string::npos) ++n;
        return n;
    }

    static constexpr const char* kSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#c48"/></svg>)";
    const std::string kPanel = "Canvas/PanelDollSelection";
    const std::string kCouples = "Canvas/PanelDollSelection/CouplesList/ScrollCouples";

    std::filesystem::path dir;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Engine> engine;
    std::vector<std::pair<LogLevel, std::string>> log;
    int sink = 0;

private:
    void WriteTemplates() const {
        for (const char* g : {"A", "B", "C"})
            Write(std::string("templates/dolls/Girl") + g + ".json",
                  std::string(R"({"name":"Girl)") + g + R"(","components":[{"type":"AudioSource"},{"type":"DollVoice"},{"type":"Doll","ava":"art/ava)" + g +
                      R"(.svg"}],"children":[{"name":"Body","children":[{"name":"Head"}]}]})");
        for (const char* c : {"Atelier", "Paris", "Rome"})
            Write(std::string("templates/bg/") + c + ".json",
                  std::string(R"({"name":")") + c +
                      R"(","components":[{"type":"SpriteRenderer","sprite":"art/a.svg"},{"type":"EquippableItem","neededSlots":["BackgroundPicture"]}]})");
    }

    static std::string Rect(float x, float y, float w, float h) {
        auto f = [](float v) { return std::to_string(v); };
        return R"("rect":{"anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"pos":[)" + f(x) + "," + f(y) + R"(],"size":[)" + f(w) + "," + f(h) + "]}";
    }
    static std::string Btn(const std::string& name, const std::string& onClick, const std::string& rest = "", float x = 0, float y = 0) {
        return R"({"name":")" + name + R"(",)" + Rect(x, y, 80, 80) + R"(,"components":[{"type":"Image"},{"type":"Button","onClick":[)" +
               onClick + "]}]" + rest + "}";
    }
    static std::string Op(const std::string& method, const std::string& arg = "") {
        return R"({"target":"GameController","component":"OpenDoll","method":")" + method + "\"" + (arg.empty() ? "" : R"(,"arg":)" + arg) + "}";
    }
    static std::string Girl(int id, const std::string& letter) {
        return R"({"name":"Girl)" + std::to_string(id + 1) + R"(",)" + Rect(-100.0f + id * 100, 0, 90, 120) +
               R"(,"components":[{"type":"Image"},{"type":"Button","onClick":[)" + Op("ShowDataDoll", "\".\"") +
               R"(]},{"type":"DataDoll","id":)" + std::to_string(id) + R"(,"name_doll":"girls/)" + letter + R"(/name","ageDoll":2)" +
               std::to_string(id) + R"(,"amplua_doll":"girls/)" + letter + R"(/role","hobby_text":"girls/)" + letter +
               R"(/hobby","ava":"art/ava)" + std::string(1, static_cast<char>('A' + id)) + R"(.svg","template_doll":"template:dolls/Girl)" +
               std::string(1, static_cast<char>('A' + id)) + R"("}]})";
    }
    static std::string City(const std::string& name, float x) {
        return Btn("BtnCity" + name, Op("BtnCity", "\"template:bg/" + name + "\"") + "," + Op("BtnCityAnim", "\".\""),
                   R"(,"children":[{"name":"Glow","active":false},{"name":"Lock"}])", x, 100);
    }

    std::string SceneJson() const {
        const std::string panel = "Canvas/PanelDollSelection/";
        return R"({"objects":[
 {"name":"Main Camera","transform":{"position":[0,0,-10]},"components":[
   {"type":"Camera","orthographicSize":5},{"type":"TouchScreen","rootUICanvas":"Canvas"},
   {"type":"GameDressUp","panelDollSelection":"Canvas/PanelDollSelection","popupScreenshot":"Canvas/Popup","popupUnequipQ":"Canvas/Popup",
    "itemGroupsLists":["Lists/GirlTabs","Lists/BoyTabs"],"itemsEquippedByDefault":["template:bg/Atelier"],
    "is_active_doll":[null,"Boy"],"current_couple_id":1}]},
 {"name":"GameController","components":[
   {"type":"OpenDoll","win_preview":")" + panel + R"(WinPreview","name_text":")" + panel + R"(WinPreview/Name","age_text":")" + panel +
               R"(WinPreview/Age","amplua_text":")" + panel + R"(WinPreview/Role","hobby_text":")" + panel + R"(WinPreview/Hobby","ava":")" +
               panel + R"(WinPreview/Ava","girlaudioSource":")" + panel + R"(WinPreview","icon_girl":")" + panel +
               R"(IconGirl","default_icon_girl":"art/select_icon_1.svg","btn_go":")" + panel + R"(BtnGo","scroll_girls":")" + panel +
               R"(GirlsList","scroll_couples":")" + panel + R"(CouplesList","panel_enum_cityes":")" + panel + R"(PanelEnumCityes","btn_ok_city":")" +
               panel + R"(PanelEnumCityes/BtnOkCity","city_glow":[")" + panel + R"(PanelEnumCityes/BtnCityParis/Glow",")" + panel +
               R"(PanelEnumCityes/BtnCityRome/Glow"],"lock_cityes":[")" + panel + R"(PanelEnumCityes/BtnCityParis/Lock",")" + panel +
               R"(PanelEnumCityes/BtnCityRome/Lock"],"girls":["template:dolls/GirlA","template:dolls/GirlB","template:dolls/GirlC"],
    "dialog_delete_couple":")" + panel + R"(DialogDeleteCouple","newCoupleBoyNumber":1,"panelBGRewards":"Rewards","bGRewardsGetShow":"Rewards"},
   {"type":"PodiumStarter","scrollCouples":")" + panel + R"(CouplesList","scrollGirls":")" + panel + R"(GirlsList","icon_girl":")" + panel +
               R"(IconGirl"}]},
 {"name":"Rewards","components":[
   {"type":"Panel_BG_Rewards","rewards":["Rewards/Cell0","Rewards/Cell1","Rewards/Cell2"]},
   {"type":"BGRewardsGetShow","placeForRewardShowPublic":"Rewards/Spot","rewards":[
     {"rewardObject":"Rewards/Pic0","cityPanel":"Rewards/City0"},{"rewardObject":"Rewards/Pic1","cityPanel":"Rewards/City1"}]}],
  "children":[{"name":"Spot"},{"name":"Pic0","active":false},{"name":"Pic1","active":false},
   {"name":"Cell0","components":[{"type":"Animator","parameters":["ShowReward","GetReaward"]}]},
   {"name":"Cell1","components":[{"type":"Animator","parameters":["ShowReward","GetReaward"]}]},
   {"name":"Cell2","components":[{"type":"Animator","parameters":["ShowReward","GetReaward"]}]},
   {"name":"City0","components":[{"type":"Animator","parameters":["GetReward","AlreadyGet"]}]},
   {"name":"City1","components":[{"type":"Animator","parameters":["GetReward","AlreadyGet"]}]}]},
 {"name":"Boy","components":[{"type":"AudioSource"},{"type":"DollVoice"},{"type":"Doll"}],"children":[{"name":"Body","children":[{"name":"Head"}]}]},
 {"name":"Lists","children":[
   {"name":"GirlTabs","components":[{"type":"EquippableItemGroupList","groups":["./G"]}],"children":[{"name":"G","components":[
     {"type":"EquippableItemGroup","items":["template:bg/Atelier","template:bg/Paris","template:bg/Rome"]}]}]},
   {"name":"BoyTabs","components":[{"type":"EquippableItemGroupList","groups":["./G"]}],"children":[{"name":"G","components":[{"type":"EquippableItemGroup"}]}]}]},
 {"name":"Canvas","rect":{},"components":[{"type":"Canvas","referenceResolution":[360,640]}],"children":[
   {"name":"ScrollRectItemGroups","rect":{},"components":[{"type":"Image"},{"type":"ScrollView","content":"Canvas/ScrollRectItemGroups/PanelItemGroups"}],
    "children":[{"name":"PanelItemGroups","rect":{},"children":[{"name":"BtnItemGroup0","rect":{},"components":[{"type":"Image"},{"type":"Button"}]}]}]},
   {"name":"ScrollRectItems","rect":{},"components":[{"type":"Image"},{"type":"ScrollView","content":"Canvas/ScrollRectItems/PanelItems"}],
    "children":[{"name":"PanelItems","rect":{},"children":[{"name":"BtnItem0","rect":{},"components":[{"type":"Image"},{"type":"Button"},
      {"type":"BtnItem","icon":"./Icon"}],"children":[{"name":"Icon","rect":{},"components":[{"type":"Image"}]}]}]}]},
   {"name":"Popup","active":false,"rect":{}},
   {"name":"PanelDollSelection","rect":{"anchorMin":[0,0],"anchorMax":[1,1]},"children":[
     {"name":"CouplesList","rect":{"anchorMin":[0,0],"anchorMax":[1,1]},"components":[{"type":"PodiumManager",
       "podium_default":"Canvas/PanelDollSelection/PodiumTemplate","panelPodiums":")" + panel + R"(CouplesList/ScrollCouples/Content","plus":")" +
               panel + R"(CouplesList/ScrollCouples/Content/Plus","scrollRect":")" + panel + R"(CouplesList/ScrollCouples","contentPanel":")" + panel +
               R"(CouplesList/ScrollCouples/Content"}],"children":[
       {"name":"ScrollCouples",)" + Rect(0, 0, 360, 200) + R"(,"components":[{"type":"Image"},{"type":"OpacityGroup"},
         {"type":"ScrollView","content":")" + panel + R"(CouplesList/ScrollCouples/Content","vertical":false}],"children":[
         {"name":"Content","rect":{"anchorMin":[0,0],"anchorMax":[0,1],"pivot":[0,0.5]},"components":[
           {"type":"HorizontalLayout","spacing":10,"childAlignment":"MiddleLeft","fitWidth":true}],"children":[)" +
               Btn("Plus", Op("BtnPlusCouple")) + R"(]}]}]},
     {"name":"GirlsList","active":false,"rect":{"anchorMin":[0,0],"anchorMax":[1,1]},"children":[)" + Btn("BtnBack", Op("BtnBack"), "", -150, 250) + R"(,
       {"name":"ScrollGirls","rect":{"anchorMin":[0,0],"anchorMax":[1,1]},"children":[{"name":"Content","rect":{"anchorMin":[0,0],"anchorMax":[1,1]},"children":[)" +
               Girl(0, "a") + "," + Girl(1, "b") + "," + Girl(2, "c") + R"(]}]}]},
     {"name":"IconGirl","active":false,)" + Rect(-100, -200, 60, 60) + R"(,"components":[{"type":"Image","sprite":"art/select_icon_1.svg"}]},
     )" + Btn("BtnGo", Op("BtnGo"), R"(,"active":false)", 100, -200) + R"(,
     {"name":"WinPreview","active":false,"rect":{"anchorMin":[0,0],"anchorMax":[1,1]},"components":[{"type":"AudioSource","playOnAwake":false}],"children":[
       {"name":"Ava","rect":{},"components":[{"type":"Image"}]},{"name":"Name","rect":{},"components":[{"type":"Text"}]},
       {"name":"Age","rect":{},"components":[{"type":"Text"}]},{"name":"Role","rect":{},"components":[{"type":"Text"}]},
       {"name":"Hobby","rect":{},"components":[{"type":"Text"}]},)" +
               Btn("BtnYes", Op("Yes")) + "," + Btn("BtnNo", Op("No"), "", 100, 0) + R"(]},
     {"name":"PanelEnumCityes","active":false,"rect":{"anchorMin":[0,0],"anchorMax":[1,1]},"children":[)" +
               City("Paris", -100) + "," + City("Rome", 0) + "," + Btn("BtnOkCity", Op("BtnOkCity"), R"(,"active":false)", 0, -100) + "," +
               Btn("BtnClose", Op("BtnExitEnumCityes"), "", 100, -100) + R"(]},
     {"name":"PodiumTemplate","active":false,"rect":{"anchorMin":[0,0.5],"anchorMax":[0,0.5],"size":[100,160]},
      "components":[{"type":"DataAchives","button_delete":"./BtnDelete"}],"children":[
       {"name":"CoupleButton","rect":{"anchorMin":[0,0],"anchorMax":[1,1]},"components":[{"type":"Image"},{"type":"ButtonCouples","delete_btn":")" + panel + R"(PodiumTemplate/BtnDelete"},
         {"type":"Button","onClick":[)" +
               Op("BtnCouplePress", "\".\"") + R"(]}]},
       {"name":"BtnDelete","active":false,)" + Rect(40, 70, 30, 30) + R"(,"components":[{"type":"Image"},{"type":"Button","onClick":[)" +
               Op("DeleteCouple", "\".\"") + R"(]}]}]},
     {"name":"DialogDeleteCouple","active":false,"rect":{"anchorMin":[0,0],"anchorMax":[1,1]},"components":[{"type":"DialogDeleteCouple"}],"children":[
       )" + Btn("BtnYes", R"({"target":")" + panel + R"(DialogDeleteCouple","component":"DialogDeleteCouple","method":"OnBtnYes"})") + "," +
               Btn("BtnNo", R"({"target":")" + panel + R"(DialogDeleteCouple","component":"DialogDeleteCouple","method":"OnBtnNo"})", "", 100, 0) + R"(]}
   ]}]}]})";
    }
};
