// The random outfit on the shipped dressing room: never an item not yet earned, never two items in one slot or two
// pieces on one body zone (a skirt over trousers), only
// the shown doll's groups, the city kept; and undo after it puts back exactly what was worn.
#include <algorithm>
#include <set>

#include "../app/ShippedDataFixture.h"
#include "appearance/DressingHistory.h"
#include "core/Doll.h"
#include "core/EquippableItem.h"
#include "core/EquippableItemGroup.h"
#include "core/GameDressUp.h"
#include "core/OutfitRandomizer.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "progression/ItemForStars.h"
#include "sound/backg.h"

namespace {

class OutfitRandomizerTest : public ShippedDataFixture {
protected:
    void StartCouple() {
        std::string err;
        ASSERT_EQ(RunOn("GameDressUp", "call \"Main Camera\" GameDressUp StartGameWithDoll template:dolls/Girl1\nframes 2\n", err), 0)
            << err;
        gdu_ = GameDressUp::Instance();
        ASSERT_TRUE(gdu_);
        randomizer_ = engine->FindPath("GameController")->GetComponent<OutfitRandomizer>();
        history_ = engine->FindPath("GameController")->GetComponent<DressingHistory>();
        ASSERT_TRUE(randomizer_ && history_);
    }
    std::set<EquippableItem*> ViewedItems() const {
        std::set<EquippableItem*> out;
        for (auto& g : gdu_->ViewedItemGroups())
            for (auto& i : g->items) out.insert(i.Get());
        return out;
    }
    GameDressUp* gdu_ = nullptr;
    OutfitRandomizer* randomizer_ = nullptr;
    DressingHistory* history_ = nullptr;
};

TEST_F(OutfitRandomizerTest, NeverALockedItemNeverTwoInASlotOrABodyZoneOnlyTheShownDoll) {
    StartCouple();
    // The star-locked items of a new player: all of the bar's list is still to be earned.
    std::set<EquippableItem*> locked;
    auto* bar = dynamic_cast<ItemForStars*>(gdu_->itemForStars.Get());
    ASSERT_TRUE(bar);
    for (auto& item : bar->lockedItems)
        if (item && gdu_->IsItemLocked(item.Get())) locked.insert(item.Get());
    const auto shown = ViewedItems();
    ASSERT_TRUE(std::any_of(locked.begin(), locked.end(), [&](EquippableItem* i) { return shown.count(i) != 0; }))
        << "some locked item is in the girl's tabs";
    const auto viewed = ViewedItems();
    bool sawDress = false, sawTop = false;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Random::Seed(seed);
        std::set<Slot> taken;
        unsigned zones = kZoneNone;
        for (EquippableItem* item : randomizer_->ChooseOutfit()) {
            // Where a set is worn is where its parts are.
            unsigned mine = kZoneNone;
            for (Slot s : item->neededSlots) mine |= BodyZones(s);
            for (auto& child : item->Owner()->Children())
                if (auto* part = item->inHeadAndBody ? child->GetComponent<EquippableItem>() : nullptr)
                    for (Slot s : part->neededSlots) mine |= BodyZones(s);
            EXPECT_EQ(mine & zones, 0u) << "seed " << seed << ": " << item->Name() << " on a body zone already dressed";
            zones |= mine;
            EXPECT_FALSE(locked.count(item)) << "seed " << seed << ": " << item->Name() << " is locked";
            EXPECT_TRUE(viewed.count(item)) << "seed " << seed << ": " << item->Name() << " is not in the girl's tabs";
            EXPECT_FALSE(item->Owner()->GetComponent<backg>()) << "the city stays";
            for (Slot s : item->neededSlots)
                EXPECT_TRUE(taken.insert(s).second) << "seed " << seed << ": slot " << static_cast<int>(s) << " twice";
            sawDress |= item->Name().rfind("Dress", 0) == 0;
            sawTop |= item->Name().rfind("Top", 0) == 0;
        }
    }
    EXPECT_TRUE(sawDress && sawTop) << "both a dress and a top-and-bottom outfit come up";
}

TEST_F(OutfitRandomizerTest, RandomizeThenUndoPutsBackTheOutfitTheHuesAndThePendingList) {
    StartCouple();
    Doll* girl = gdu_->GetDoll();
    const DressingHistory::Outfit before = history_->Take();
    // Starting the game leaves nothing to undo, so the CanUndo below must come from the
    // randomizer.
    EXPECT_FALSE(history_->CanUndo());
    // A fixed seed keeps the outfit the same on each run; it has to be one that differs from the
    // starting outfit.
    Random::Seed(3);
    randomizer_->BtnRandomize();
    const DressingHistory::Outfit after = history_->Take();
    EXPECT_FALSE(after == before);
    EXPECT_TRUE(history_->CanUndo());
    // Every copy shown is in its slots, and the city backdrop is still worn.
    for (EquippableItem* copy : girl->GetDisplplayedItemsList()) EXPECT_TRUE(copy->Owner());
    bool backdrop = false;
    // Slots with nothing in them are null and are skipped.
    for (auto& t : girl->ItemsForSlots()) backdrop |= t && t->Owner()->GetComponent<backg>() != nullptr;
    EXPECT_TRUE(backdrop);

    history_->BtnUndo();
    EXPECT_TRUE(history_->Take() == before);
    EXPECT_TRUE(history_->CanRedo());
    // Redo must bring back the same random outfit, not draw a new one.
    history_->BtnRedo();
    EXPECT_TRUE(history_->Take() == after);
}

}  // namespace
