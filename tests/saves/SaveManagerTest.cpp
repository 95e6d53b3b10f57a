// The couples registry over a real preference store: ids, the couple list's encoding, records, deletions, and
// what a damaged store reads as.
#include <gtest/gtest.h>

#include <vector>

#include "CouplesWorld.h"
#include "platform/core/Application.h"
#include "saves/SaveManager.h"

namespace {

using SaveManagerTest = CouplesWorld;

// Calls the couples registry directly, without loading the scene. The id list is a count in
// CoupleIdsLenIntList plus the elements CoupleIds0, CoupleIds1 and so on; a couple's record lies
// in its own _boy, _girl and _pic keys, and LastSaveIndex holds the newest id handed out. The
// tests look at the returned values and at the raw keys, so a changed encoding that could no
// longer read stored couples would show here.
TEST_F(SaveManagerTest, FirstCoupleGetsIdOneAndItsKeys) {
    EXPECT_EQ(SaveManager::GetSavesCount(), 0);
    EXPECT_EQ(SaveManager::AddSave(1, 2, 0), 1);
    EXPECT_EQ(Preferences::GetInt("LastSaveIndex"), 1);
    EXPECT_EQ(Preferences::GetInt("CoupleIdsLenIntList"), 1);
    EXPECT_EQ(Preferences::GetInt("CoupleIds0"), 1);
    EXPECT_EQ(Preferences::GetInt("couple1_boy"), 1);
    EXPECT_EQ(Preferences::GetInt("couple1_girl"), 2);
    EXPECT_TRUE(Preferences::HasKey("couple1_pic"));
    // None of the expected values is -1, so ReadSave has to write all three.
    int boy = -1, girl = -1, pic = -1;
    SaveManager::ReadSave(1, boy, girl, pic);
    EXPECT_EQ(std::vector<int>({boy, girl, pic}), std::vector<int>({1, 2, 0}));
    // A couple with no record reads as zeros.
    SaveManager::ReadSave(9, boy, girl, pic);
    EXPECT_EQ(std::vector<int>({boy, girl, pic}), std::vector<int>({0, 0, 0}));
}

TEST_F(SaveManagerTest, DeletionsCloseTheGapAndIdsAreNeverReused) {
    for (int i = 0; i < 3; ++i) SaveManager::AddSave(1, i, 0);
    // Couple 3 moves down from element 2 to element 1, and the count drops to 2.
    SaveManager::DeleteSave(2);
    EXPECT_EQ(SaveManager::GetSavesIndexes(), std::vector<int>({1, 3}));
    EXPECT_EQ(Preferences::GetInt("CoupleIdsLenIntList"), 2);
    // The old tail element stays in the store, beyond the count.
    EXPECT_EQ(Preferences::GetInt("CoupleIds2"), 3);
    for (const char* key : {"couple2_boy", "couple2_girl", "couple2_pic"}) EXPECT_FALSE(Preferences::HasKey(key)) << key;

    // The new id comes from LastSaveIndex, 3 + 1. The count of 2 would give 3, which is still in
    // use.
    EXPECT_EQ(SaveManager::AddSave(1, 0, 0), 4);
    EXPECT_EQ(SaveManager::GetSavesIndexes(), std::vector<int>({1, 3, 4}));

    SaveManager::DeleteSave(7);  // not in the list: nothing changes, nothing is reported
    EXPECT_EQ(SaveManager::GetSavesIndexes(), std::vector<int>({1, 3, 4}));
    for (int id : {1, 3, 4}) SaveManager::DeleteSave(id);
    EXPECT_EQ(SaveManager::GetSavesCount(), 0);
    EXPECT_EQ(SaveManager::lastCreatedSaveIndex(), 4);
    EXPECT_EQ(SaveManager::AddSave(1, 0, 0), 5);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

TEST_F(SaveManagerTest, DamagedStoreReadsSafely) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> stored;
        std::vector<int> list;  // what the couple list reads as
        int nextId;  // what the next AddSave hands out
    };
    // The next id is one above the larger of the counter and the ids in the list: a counter of 2
    // beside a stored id 5 gives 6. In the first case the list ends at CoupleIds2, the first
    // element missing.
    const Case cases[] = {
        {"count beyond the elements",
         {{"CoupleIdsLenIntList", 2000000000}, {"CoupleIds0", 1}, {"CoupleIds1", 2}, {"LastSaveIndex", 2}},
         {1, 2},
         3},
        {"negative count", {{"CoupleIdsLenIntList", -4}, {"LastSaveIndex", 3}}, {}, 4},
        {"counter behind the list", {{"CoupleIdsLenIntList", 1}, {"CoupleIds0", 5}, {"LastSaveIndex", 2}}, {5}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case doesn't set all of these keys, so what the pass before left under them has to go
        // first.
        for (const char* key : {"CoupleIdsLenIntList", "CoupleIds0", "CoupleIds1", "LastSaveIndex"}) Preferences::DeleteKey(key);
        for (auto& [key, value] : c.stored) Preferences::SetInt(key, value);
        log.Clear();
        EXPECT_EQ(SaveManager::GetSavesIndexes(), c.list);
        EXPECT_EQ(SaveManager::AddSave(1, 0, 0), c.nextId);
        EXPECT_GT(log.Count(LogLevel::Error, "SaveManager"), 0);
        std::vector<int> expected = c.list;
        expected.push_back(c.nextId);
        // Adding a couple also repairs the list: the readable ids stay and the new one follows
        // them.
        EXPECT_EQ(SaveManager::GetSavesIndexes(), expected);
    }
}

}  // namespace
