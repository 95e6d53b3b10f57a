// One reset puts the game's own statics back as a fresh run has them.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "platform/core/ProcessState.h"
#include "saves/RestoringDollState.h"

TEST(ProcessState, ResetPutsGameStaticsBackAndRunsRegisteredResetsOnce) {
    RegisterProcessResets();
    int calls = 0;
    ProcessState::AddReset("test owner", [&] { calls += 100; });
    ProcessState::AddReset("test owner", [&] { ++calls; });  // replaces the first

    ProcessState::Reset();
    EXPECT_EQ(calls, 1);

    RestoringDollState::Inst().tempSave.emplace_back("g/i");

    ProcessState::Reset();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(RestoringDollState::Inst().tempSave.empty());

    ProcessState::AddReset("test owner", [] {});
}
