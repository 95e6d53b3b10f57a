// Two games alive in one process, as a test (or a phone's activity started again in a live process) has them:
// each engine has its own scene, the game's instances and run-wide state, language, preference store and clock,
// and driving one leaves the other as it was.
#include <gtest/gtest.h>

#include <cstdint>

#include "../TestWorld.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Localization.h"
#include "progression/RaitingManager.h"
#include "saves/PrefKeys.h"
#include "saves/RestoringDollState.h"
#include "selection/AirMapManager.h"
#include "sound/MyAudioSettings.h"
#include "tutorial/TutorBrain.h"

namespace {

TEST(TwoGames, EachEngineKeepsItsOwnGameAndDrivingOneLeavesTheOtherAsItWas) {
    TestWorld a({.shippedData = true});
    ASSERT_TRUE(a.LoadSceneNamed("AirMap")) << a.engine->FatalMessage();
    a.Frames(2);
    AirMapManager* map = AirMapManager::Instance();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(Localization::SetLanguage("ru"));
    RaitingManager::index_city() = 2;
    RestoringDollState::Inst().tempSave.emplace_back("Tops_girl_1/Top4");
    TutorBrain::inst().numberStep = 5;
    MyAudioSettings::IsMusicOn(false);
    const int64_t framesOfA = Time::frameCount();

    TestWorld b({.shippedData = true});  // the thread now works in b
    ASSERT_TRUE(b.LoadSceneNamed("JuryShow")) << b.engine->FatalMessage();
    b.Frames(120);
    EXPECT_EQ(Time::frameCount(), 120);
    EXPECT_EQ(AirMapManager::Instance(), nullptr) << "b shows no map";
    RaitingManager* show = RaitingManager::Instance();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(RaitingManager::index_city(), 0);
    EXPECT_TRUE(RestoringDollState::Inst().tempSave.empty());
    EXPECT_EQ(TutorBrain::inst().numberStep, 0);
    EXPECT_TRUE(MyAudioSettings::IsMusicOn());
    EXPECT_EQ(Preferences::GetInt(PrefKeys::music, 1), 1);
    EXPECT_EQ(Localization::Language(), "en");

    {
        Engine::Scope inA(*a.engine);
        EXPECT_EQ(Time::frameCount(), framesOfA) << "a was not driven meanwhile";
        EXPECT_EQ(a.engine->ActiveScene()->Name(), "AirMap");
        EXPECT_EQ(AirMapManager::Instance(), map);
        EXPECT_EQ(RaitingManager::Instance(), nullptr);
        EXPECT_EQ(RaitingManager::index_city(), 2);
        EXPECT_EQ(RestoringDollState::Inst().tempSave.size(), 1u);
        EXPECT_EQ(TutorBrain::inst().numberStep, 5);
        EXPECT_FALSE(MyAudioSettings::IsMusicOn());
        EXPECT_EQ(Preferences::GetInt(PrefKeys::music, 1), 0);
        EXPECT_EQ(Localization::Language(), "ru");
        EXPECT_EQ(Application::persistentDataPath(), a.userDir.string());
    }

    // Driving a moves only a.
    a.Frames(10);
    EXPECT_EQ(&Engine::Current(), b.engine.get());
    EXPECT_EQ(Time::frameCount(), 120);
    EXPECT_EQ(RaitingManager::Instance(), show);
    {
        Engine::Scope inA(*a.engine);
        EXPECT_EQ(Time::frameCount(), framesOfA + 10);
    }

    // b ends; a plays on with everything it had.
    b.Close();
    Engine::SetCurrent(a.engine.get());
    a.Frames(1);
    EXPECT_EQ(AirMapManager::Instance(), map);
    EXPECT_EQ(RaitingManager::index_city(), 2);
    EXPECT_EQ(Localization::Language(), "ru");
    EXPECT_EQ(Time::frameCount(), framesOfA + 11);
}

}  // namespace
