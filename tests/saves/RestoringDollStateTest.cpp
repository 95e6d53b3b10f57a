// The saved outfit: the pending list, its "alst_" encoding in the preference store, and the per-item keys.
#include <functional>
#include <limits>

#include "../core/DollTestKit.h"

using namespace dolltest;

namespace {
// Checks how an outfit passes between its three forms: item texts such as g/a, the pending list
// tempSave, and numbered keys in the preference store. A list called nums is kept as alst_nums_cnt
// plus alst_nums_0, alst_nums_1 and so on; couple 3's outfit uses the list name
// EquippedItemsList_couple3. Recorded equipping and AddToSaved change the pending list, and
// SaveNow writes that list for a couple. Store and Texts let the tests save and compare plain
// strings, while damage is written straight into the store, past the class under test.
class RestoringDollStateTest : public DollFixture {
protected:
    RestoringDollState& state = RestoringDollState::Inst();

    // Saves the texts as the couple's whole outfit, in the given order. It replaces the list
    // stored before, and an empty vector stores an empty list.
    void Store(int couple, const std::vector<std::string>& texts) {
        std::vector<RestoringDollState::Item> items;
        items.reserve(texts.size());
        for (auto& t : texts) items.emplace_back(t);
        state.SaveEquipped(couple, items);
    }
    // Turns items back into texts in their order, so that a loaded list can be compared with plain
    // strings in one step.
    static std::vector<std::string> Texts(const std::vector<RestoringDollState::Item>& items) {
        std::vector<std::string> out;
        out.reserve(items.size());
        for (auto& i : items) out.push_back(i.ToString());
        return out;
    }
};
}  // namespace

// A text is valid when it holds exactly one slash, and either side of it may be empty. "a/b/c"
// gives three pieces and "ab" only one, so both are refused.
TEST_F(RestoringDollStateTest, AnItemTextSplitsIntoExactlyTwoPieces) {
    LogCapture log;
    struct Case {
        std::string text;
        bool ok;
        std::string group, item;
    };
    const Case cases[] = {
        {"Hair_girl_1/Hair12", true, "Hair_girl_1", "Hair12"},
        {"a/b", true, "a", "b"},
        {"/b", true, "", "b"},
        {"a/", true, "a", ""},
        {"a/b/c", false, "", ""},
        {"ab", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Built from a valid text, so the call under test has old values to replace.
        RestoringDollState::Item item("x/y");
        if (c.ok) {
            item.SetFromString(c.text);
            EXPECT_EQ(item.groupName, c.group);
            EXPECT_EQ(item.itemName, c.item);
        } else {
            try {
                item.SetFromString(c.text);
                // Reached when nothing was thrown. ADD_FAILURE records the failure without leaving
                // the test, so the remaining cases still run.
                ADD_FAILURE() << "no error";
            } catch (const SplittingError& e) {
                EXPECT_STREQ(e.what(), "Splitting error");
            }
        }
        EXPECT_EQ(item.ToString(), c.text) << "the text is kept even when it does not split";
        EXPECT_TRUE(log.Has(LogLevel::Info, "-> " + c.text));
    }
}

TEST_F(RestoringDollStateTest, TheGroupNameTellsTheDoll) {
    // The expected numbers follow the second piece between underscores: girl gives 0, while boy,
    // man and the empty piece in "__" give 1. The empty name has no second piece and counts as 0.
    const std::pair<const char*, int> cases[] = {{"Top_girl_2", 0}, {"Top_boy_2", 1},  {"Top_man_2", 1}, {"Top_girl", 0},
                                                 {"a_girl_b_c", 0}, {"Hair_boy_1", 1}, {"__", 1},        {"", 0}};
    for (auto& [group, doll] : cases) EXPECT_EQ(RestoringDollState::DollNumberByItemGroup(group), doll) << group;
}

TEST_F(RestoringDollStateTest, SavingAShorterOutfitDeletesTheTail) {
    LogCapture log;
    Store(3, {"g/a", "g/b", "g/c", "g/d", "g/e"});
    // Five elements shrink to three, so keys _3 and _4 must be deleted. A load runs on until the
    // first missing key when the count is too high, and leftovers would then be read as part of
    // the outfit.
    Store(3, {"g/x", "g/y", "g/z"});

    EXPECT_TRUE(log.Has(LogLevel::Info, "Save with name EquippedItemsList_couple3"));
    EXPECT_EQ(store->GetInt("alst_EquippedItemsList_couple3_cnt"), 3);
    EXPECT_EQ(store->GetString("alst_EquippedItemsList_couple3_0"), "g/x");
    EXPECT_EQ(store->GetString("alst_EquippedItemsList_couple3_2"), "g/z");
    EXPECT_FALSE(store->HasKey("alst_EquippedItemsList_couple3_3"));
    EXPECT_FALSE(store->HasKey("alst_EquippedItemsList_couple3_4"));
    EXPECT_EQ(Texts(state.LoadEquipped(3)), (std::vector<std::string>{"g/x", "g/y", "g/z"}));

    // Saving nothing still writes a count of 0 instead of dropping the key. GetSavedCount gives 0
    // for this couple and for one never saved, so its result can't tell the two apart.
    Store(3, {});
    EXPECT_EQ(store->GetKind("alst_EquippedItemsList_couple3_cnt"), PreferenceStore::Kind::Int);
    EXPECT_EQ(state.GetSavedCount(3), 0);
    EXPECT_FALSE(store->HasKey("alst_EquippedItemsList_couple3_0"));
    EXPECT_TRUE(state.LoadEquipped(3).empty());
    EXPECT_EQ(state.GetSavedCount(4), 0) << "a couple never rated";
}

TEST_F(RestoringDollStateTest, ABadStoredTextStopsTheLoad) {
    Store(2, {"g/a", "g/b"});
    // The second of two texts is spoiled, and the whole load throws instead of returning g/a
    // alone.
    store->SetString("alst_EquippedItemsList_couple2_1", "no-slash");
    EXPECT_THROW(state.LoadEquipped(2), SplittingError);
    // A negative count reads as an empty list. The spoiled text is still stored, but it is not
    // reached, so nothing is thrown.
    store->SetInt("alst_EquippedItemsList_couple2_cnt", -4);
    EXPECT_TRUE(state.LoadEquipped(2).empty());
}

// A damaged count is never followed past the elements that exist, reading or rewriting: two billion lookups of
// nothing took minutes and hundreds of megabytes of log.
TEST_F(RestoringDollStateTest, ACountBeyondTheStoredElementsEndsTheListAtTheFirstGap) {
    const std::string count = "alst_EquippedItemsList_couple2_cnt";
    // Three kinds of damage to a list of two: a count one too high, the largest 32-bit number, and
    // a float far outside the integer range where an integer belongs. In each case reading has to
    // stop at the missing element 2.
    for (const auto& damage : std::vector<std::function<void()>>{[&] { store->SetInt(count, 3); },
                                                                 [&] { store->SetInt(count, std::numeric_limits<int32_t>::max()); },
                                                                 [&] { store->SetFloat(count, 1e30f); }}) {
        Store(2, {"g/a", "g/b"});
        damage();
        EXPECT_EQ(Texts(state.LoadEquipped(2)), (std::vector<std::string>{"g/a", "g/b"}));
        Store(2, {"g/c"});  // the rewrite clears what really is there, and stops there
        EXPECT_FALSE(store->HasKey("alst_EquippedItemsList_couple2_1"));
        EXPECT_EQ(store->GetInt(count), 1);
    }
}

TEST_F(RestoringDollStateTest, GenericListsNeedTheirElementFunctions) {
    // SaveList builds the element's key, such as alst_nums_1, and keeps the count; the function
    // passed in just stores one value under that key.
    RestoringDollState::SaveList<int>("nums", {4, 5}, [](const std::string& key, const int& v) { Preferences::SetInt(key, v); });
    EXPECT_EQ(store->GetInt("alst_nums_1"), 5);
    EXPECT_EQ(RestoringDollState::GetListCount("nums"), 2);
    EXPECT_EQ(RestoringDollState::LoadList<int>("nums", [](const std::string& key) { return Preferences::GetInt(key); }),
              (std::vector<int>{4, 5}));

    try {
        RestoringDollState::SaveList<int>("nums", {7}, {});
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "saveFunc can't be empty");
    }
    try {
        RestoringDollState::LoadList<int>("nums", {});
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "loadFunc can't be empty");
    }
    // The refusal has to come before the first write. Otherwise saving {7} would leave a count of
    // 1 and a 7 in element 0.
    EXPECT_EQ(RestoringDollState::GetListCount("nums"), 2) << "nothing written";
    EXPECT_EQ(store->GetInt("alst_nums_0"), 4);
}

TEST_F(RestoringDollStateTest, ThePendingListHoldsEachTextOnce) {
    LogCapture log;
    EquippableItem* hat = MakeItem("Hat1", {Slot::Girl_Hat});
    EquippableItem* bag = MakeItem("Bag1", {Slot::Girl_Bag});
    // By default Hat1 gets the text Group_girl_1/Hat1. The third argument gives this item a text
    // with no slash, which AddToSaved can't split.
    EquippableItem* broken = MakeItem("Broken", {Slot::Girl_Bag}, "no-group");
    state.AddToSaved(hat->itemId, 1);
    state.AddToSaved(bag->itemId, 1);
    // Repeats are recognised by the text alone: another number, 9 instead of 1, doesn't make the
    // hat a new entry. The list stays as it was and an error is logged.
    state.AddToSaved(hat->itemId, 9);
    EXPECT_EQ(log.Count(LogLevel::Error, "Alredy added!"), 1);
    EXPECT_THROW(state.AddToSaved(broken->itemId, 1), SplittingError);
    EXPECT_EQ(Pending(), (std::vector<std::string>{"Group_girl_1/Hat1", "Group_girl_1/Bag1"}));

    // Repeats can come from elsewhere (a stored list); removal takes them all.
    state.tempSave.emplace_back("Group_girl_1/Hat1");
    state.RemoveFromSaved(hat->itemId, 1);
    EXPECT_EQ(Pending(), std::vector<std::string>{"Group_girl_1/Bag1"});
    // Removing a text that isn't in the list changes nothing.
    state.RemoveFromSaved(hat->itemId, 1);
    EXPECT_EQ(Pending(), std::vector<std::string>{"Group_girl_1/Bag1"});
}

TEST_F(RestoringDollStateTest, ARatedOutfitIsStoredAgainAfterASwap) {
    Doll* doll = MakeDoll();
    std::vector<EquippableItem*> items = {MakeItem("Hair1", {Slot::Girl_Hair}), MakeItem("Top1", {Slot::Girl_TShirt}),
                                          MakeItem("Skirt1", {Slot::Girl_Skirt}), MakeItem("Shoes1", {Slot::Girl_Shoes})};
    Store(6, {"Group_girl_1/Hair1", "Group_girl_1/Top1", "Group_girl_1/Skirt1", "Group_girl_1/Shoes1"});

    // Starting the couple: the stored list becomes the pending one and is put back without recording.
    ASSERT_EQ(state.GetSavedCount(6), 4);
    state.ClearTempSave();
    state.tempSave = state.LoadEquipped(6);
    for (EquippableItem* item : items) doll->EquipItem(item, false);
    // Saving straight after the start must write the same four texts back. The outfit was put on
    // without recording, so the pending list still has to match what was loaded.
    state.SaveNow(6);
    EXPECT_EQ(Texts(state.LoadEquipped(6)), Pending());
    EXPECT_EQ(state.GetSavedCount(6), 4);

    // This time the change is recorded. Skirt2 takes the slot of Skirt1, whose text leaves the
    // pending list, and the new text goes to the end, after the shoes.
    doll->EquipItem(MakeItem("Skirt2", {Slot::Girl_Skirt}), true);
    state.SaveNow(6);
    EXPECT_EQ(Texts(state.LoadEquipped(6)),
              (std::vector<std::string>{"Group_girl_1/Hair1", "Group_girl_1/Top1", "Group_girl_1/Shoes1", "Group_girl_1/Skirt2"}));
}

TEST_F(RestoringDollStateTest, ChoicesAndStarProgressUseTheirKeys) {
    EXPECT_FLOAT_EQ(state.GetItemColorCount("Hat3(Clone)", 7), 0.0f);
    EXPECT_EQ(state.LoadEyeespuple("Eyes1(Clone)", 7), 0);
    EXPECT_EQ(state.LoadCountOpenItemsForStars(), 0);
    EXPECT_FLOAT_EQ(state.LoadProgressItemsForStars(), 0.0f);

    // The two savers take their last arguments in opposite order: here the value 0.25 comes before
    // the number 7, while SaveEyesPuple takes the number 7 before the value 2. The number becomes
    // part of the key, as in Hat3(Clone)_7, so number 8 still reads as 0.
    state.SaveItemColorCount("Hat3(Clone)", 0.25f, 7);
    state.SaveEyesPuple("Eyes1(Clone)", 7, 2);
    state.SaveItemForStar(3, 0.5f);

    EXPECT_EQ(store->GetKind("Hat3(Clone)_7"), PreferenceStore::Kind::Float);
    EXPECT_FLOAT_EQ(state.GetItemColorCount("Hat3(Clone)", 7), 0.25f);
    EXPECT_FLOAT_EQ(state.GetItemColorCount("Hat3(Clone)", 8), 0.0f);
    EXPECT_EQ(store->GetKind("Eyes1(Clone)_7"), PreferenceStore::Kind::Int);
    EXPECT_EQ(state.LoadEyeespuple("Eyes1(Clone)", 7), 2);
    // The star progress keys carry no item name or number, so one progress serves the whole store.
    // Their exact spelling is part of the stored format.
    EXPECT_EQ(store->GetInt("alreadyOpen"), 3);
    EXPECT_EQ(store->GetKind("progessOpen"), PreferenceStore::Kind::Float);
    EXPECT_FLOAT_EQ(state.LoadProgressItemsForStars(), 0.5f);
}
