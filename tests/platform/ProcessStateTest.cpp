// One reset puts the process back as a fresh run has it, the game's own statics included.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "core/GameDressUp.h"
#include "platform/core/Application.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Localization.h"
#include "saves/RestoringDollState.h"

TEST(ProcessState, ResetPutsEngineAndGameStaticsBackAndRunsRegisteredResetsOnce) {
    RegisterProcessResets();
    int calls = 0;
    ProcessState::AddReset("test owner", [&] { calls += 100; });
    ProcessState::AddReset("test owner", [&] { ++calls; });  // replaces the first

    Random::Seed(7);
    ProcessState::Reset();
    const int first = Random::Range(0, 1 << 30);
    EXPECT_EQ(calls, 1);

    Time::BeginFrame(0.5f);
    Time::SetTimeScale(3);
    EXPECT_TRUE(Localization::LoadTableFromText("en", R"({"a": "b"})"));
    Application::SetPersistentDataPath("/tmp/somewhere");
    Settings::LoadFromText(R"({"k": "v"})");
    EventSystem::pixelDragThreshold = 99;
    GameDressUp::Instance = reinterpret_cast<GameDressUp*>(0x10);
    RestoringDollState::Inst().tempSave.emplace_back("g/i");
    (void)Random::Range(0, 10);

    ProcessState::Reset();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Localization::Get("a"), "a");
    EXPECT_EQ(Application::persistentDataPath(), "");
    EXPECT_EQ(Settings::GetString("k"), "");
    EXPECT_EQ(EventSystem::pixelDragThreshold, EventSystem::kDefaultDragThreshold);
    EXPECT_EQ(GameDressUp::Instance, nullptr);
    EXPECT_TRUE(RestoringDollState::Inst().tempSave.empty());
    EXPECT_EQ(Random::Range(0, 1 << 30), first) << "the random stream starts from the same seed";

    ProcessState::AddReset("test owner", [] {});
}
