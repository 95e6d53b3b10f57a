// The city-visit count that paces the background rewards: counted openings of the city panel after good
// ratings, the reward at every sixth, the re-marking of rewards won; the air map's own counting and flight;
// the sliding strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CouplesWorld.h"
#include "platform/anim/Animator.h"
#include "platform/ui/ScrollView.h"
#include "progression/Panel_BG_Rewards.h"
#include "saves/SaveManager.h"
#include "selection/AirMapManager.h"
#include "selection/MoveBgAirplane.h"

namespace {

class CitiesTest : public CouplesWorld {
protected:
    bool Flag(const std::string& path, const std::string& flag) const { return Find(path)->GetComponent<Animator>()->GetBool(flag); }
    Panel_BG_Rewards& Panel() const { return *Find("Rewards")->GetComponent<Panel_BG_Rewards>(); }
    // A good rating clears the flag; the next opening of the city panel counts.
    void GoodRatingThenOpenCities() {
        Preferences::SetInt("break_city_", 0);
        Selection().BtnGo();
    }
};

TEST_F(CitiesTest, FreshStoreCountsNothingAndOpensEveryCity) {
    Start();
    ASSERT_TRUE(Find(kPanel + "/PanelEnumCityes/BtnCityParis/Lock")->ActiveSelf());
    Selection().BtnGo();
    EXPECT_TRUE(Active(kPanel + "/PanelEnumCityes"));
    EXPECT_FALSE(Preferences::HasKey("citycont"));
    EXPECT_EQ(Preferences::GetInt("break_city_"), 1);
    for (const char* city : {"Paris", "Rome"})
        EXPECT_FALSE(Find(kPanel + "/PanelEnumCityes/BtnCity" + city + "/Lock")->ActiveSelf()) << city;
    EXPECT_EQ(log.Count(LogLevel::Info, "CITYCONT = 0"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "global_city_count = 0"), 1);
}

TEST_F(CitiesTest, EverySixthCountedVisitWinsTheNextReward) {
    Start();
    for (int visit = 1; visit <= 5; ++visit) {
        GoodRatingThenOpenCities();
        EXPECT_EQ(Preferences::GetInt("citycont"), visit);
    }
    EXPECT_FALSE(Active("Rewards/Pic0"));
    GoodRatingThenOpenCities();
    EXPECT_FALSE(Preferences::HasKey("citycont"));
    EXPECT_EQ(Preferences::GetInt("global_city_count"), 1);
    EXPECT_TRUE(Active("Rewards/Pic0"));  // the fly-in of reward 0
    EXPECT_TRUE(Panel().isShowBgReward);
    EXPECT_EQ(Panel().NextOpen(), 0);
    EXPECT_TRUE(Flag("Rewards/Cell0", "ShowReward"));

    // Opening the panel again without a rating counts nothing.
    Selection().BtnGo();
    EXPECT_FALSE(Preferences::HasKey("citycont"));

    // The next reward is won while the panel still waits with the first: the fly-in plays, the count goes
    // on, and the panel keeps the first as the one to open.
    for (int visit = 1; visit <= 6; ++visit) GoodRatingThenOpenCities();
    EXPECT_EQ(Preferences::GetInt("global_city_count"), 2);
    EXPECT_TRUE(Active("Rewards/Pic1"));
    EXPECT_EQ(Panel().NextOpen(), 0);
    EXPECT_TRUE(Flag("Rewards/City0", "AlreadyGet"));
}

TEST_F(CitiesTest, EveryCheckMarksTheRewardsWon) {
    struct Case {
        int won;
        std::vector<bool> cells;  // "ShowReward" of the panel's three cells
        std::vector<bool> flyIns;  // "AlreadyGet" of the fly-in's two city panels
    };
    const Case cases[] = {
        {0, {false, false, false}, {false, false}},  {1, {true, false, false}, {false, false}},
        {3, {true, true, true}, {true, true}},       {2000000000, {true, true, true}, {true, true}},  // marks no more than the lists hold
        {-5, {false, false, false}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("global_city_count " + std::to_string(c.won));
        Preferences::SetInt("global_city_count", c.won);
        Start();
        Selection().CheckingLockCity();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Flag("Rewards/Cell" + std::to_string(i), "ShowReward"), c.cells[i]) << "cell " << i;
        for (int i = 0; i < 2; ++i) EXPECT_EQ(Flag("Rewards/City" + std::to_string(i), "AlreadyGet"), c.flyIns[i]) << "fly-in " << i;
    }
}

TEST_F(CitiesTest, ReturningFromDressingAfterAGoodRatingCountsAtOnce) {
    Start();
    MakeCouple("Girl1", "Paris");
    ASSERT_TRUE(Game().GetDoll());
    Preferences::SetInt("break_city_", 0);
    Game().BtnEndOfRate();
    EXPECT_EQ(Preferences::GetInt("citycont"), 1);
    EXPECT_EQ(Preferences::GetInt("break_city_"), 1);
    EXPECT_TRUE(Active(kPanel + "/CouplesList"));
    EXPECT_FALSE(Active(kPanel + "/IconGirl"));
    Frames(1);

    Click(kCouples + "/Content/Podium0/CoupleButton");
    EXPECT_TRUE(Active(kPanel + "/PanelEnumCityes"));
    EXPECT_EQ(Preferences::GetInt("citycont"), 1);
}

// The air map: a scene of its own that counts every start, with no rating and no reward.
class AirMapTest : public CouplesWorld {
protected:
    void StartAirMap() {
        Write("scenes/GameDressUp.json", R"({"objects":[]})");
        Write("scenes/AirMap.json", R"({"objects":[
 {"name":"AirMap","components":[{"type":"AirMapManager","panel_pressa":"Canvas/Pressa","UI":"Canvas/UI","panel_airmap":"Canvas/Flight",
   "btn_fly":"Canvas/BtnFly","btn_cityes_lock":["Canvas/Pressa/Paris","Canvas/Pressa/Rome"],"btn_milan":"Canvas/Pressa/Milan",
   "city_glow":["Canvas/Pressa/Paris/Glow","Canvas/Pressa/Rome/Glow"]}]},
 {"name":"Canvas","rect":{},"components":[{"type":"Canvas"}],"children":[
   {"name":"Pressa","rect":{},"children":[{"name":"Paris","active":false,"children":[{"name":"Glow","active":false}]},
     {"name":"Rome","active":false,"children":[{"name":"Glow","active":false}]},{"name":"Milan","active":false}]},
   {"name":"UI","rect":{}},{"name":"BtnFly","active":false,"rect":{}},
   {"name":"Flight","active":false,"rect":{},"components":[{"type":"Animator","parameters":["Paris","Rome","Milan"]}]},
   {"name":"Strip","rect":{},"components":[{"type":"ScrollView","content":"Canvas/Strip/Content","horizontal":false,"vertical":false},
     {"type":"MoveBgAirplane","pos_x":1.2}],"children":[{"name":"Content","rect":{"pos":[1.2,7]}}]}]}]})");
        ASSERT_TRUE(engine->LoadFirstScene((dir / "scenes/AirMap.json").string())) << engine->FatalMessage();
        Frames(1);
    }
};

TEST_F(AirMapTest, EveryStartCountsAVisitWithoutAReward) {
    struct Case {
        bool stored;
        int before;
        int after;  // -1: deleted
    };
    for (const Case c : {Case{false, 0, 1}, Case{true, 4, 5}, Case{true, 5, -1}, Case{true, 9, -1}, Case{true, -3, 1}}) {
        SCOPED_TRACE(c.stored ? "citycont " + std::to_string(c.before) : std::string("no citycont"));
        if (c.stored) Preferences::SetInt("citycont", c.before);
        else Preferences::DeleteKey("citycont");
        StartAirMap();
        if (c.after < 0) EXPECT_FALSE(Preferences::HasKey("citycont"));
        else EXPECT_EQ(Preferences::GetInt("citycont"), c.after);
        EXPECT_FALSE(Preferences::HasKey("global_city_count"));
        for (const char* city : {"Paris", "Rome", "Milan"}) EXPECT_TRUE(Active(std::string("Canvas/Pressa/") + city)) << city;
    }
}

TEST_F(AirMapTest, FlightToTheChosenCityAndTheSlidingStrip) {
    StartAirMap();
    AirMapManager* map = AirMapManager::Instance();
    ASSERT_TRUE(map);
    // The chosen city is marked, and only that one.
    for (const auto& [index, marked] : std::vector<std::pair<int, const char*>>{{1, "Rome"}, {0, "Paris"}, {7, ""}}) {
        map->BtnCity_2(index);
        for (const char* city : {"Paris", "Rome"})
            EXPECT_EQ(Active(std::string("Canvas/Pressa/") + city + "/Glow"), std::string(city) == marked) << index << " " << city;
    }
    map->BtnCity_2(1);
    map->BtnCity("Rome");
    EXPECT_TRUE(Active("Canvas/BtnFly"));
    map->BtnFly();
    EXPECT_FALSE(Active("Canvas/Pressa"));
    EXPECT_FALSE(Active("Canvas/UI"));
    EXPECT_TRUE(Find("Canvas/Flight")->GetComponent<Animator>()->GetBool("Rome"));
    EXPECT_FALSE(Find("Canvas/Flight")->GetComponent<Animator>()->GetBool("Paris"));

    // One frame ran at the start: 1.2 -> 0.7. Then it slides to -0.3 and holds there, keeping its height.
    RectTransform* content = Find("Canvas/Strip/Content")->GetRectTransform();
    const float seen[] = {0.2f, -0.3f, -0.3f};
    for (float x : seen) {
        Frames(1);
        EXPECT_NEAR(content->anchoredPosition.x, x, 1e-5);
        EXPECT_NEAR(content->anchoredPosition.y, 7, 1e-5);
    }

    map->BtnBack();
    Frames(1);
    EXPECT_EQ(engine->ActiveScene()->Name(), "GameDressUp");
    EXPECT_EQ(AirMapManager::Instance(), nullptr);
}

}  // namespace
