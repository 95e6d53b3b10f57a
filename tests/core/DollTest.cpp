// The doll's outfit: slots, displayed copies, hiding, the pending saved outfit.
#include "DollTestKit.h"

using namespace dolltest;

namespace {
// Dresses dolls built in memory and compares the places where an outfit shows: the slots and the
// pending list, which go by the item templates, and the displayed copies and scene children, which
// are clones of them. EquipItem and UnequipItem take a template and a flag that says whether the
// change is recorded. The pending list belongs to RestoringDollState::Inst(), so the dolls of a
// test share it. Slots and lists change at once, but a removed copy leaves the scene only at the
// end of the frame, so tests run Frames(1) before they count children.
class DollTest : public DollFixture {};
}  // namespace

// The dress and the shorts overlap in Girl_Short alone, yet the shorts must also give up
// Girl_tight, since an item is worn in all its slots or in none. The pending list goes from
// Skirt1, Shorts1 to Skirt1, Dress1. The skirt shares no slot with the dress and stays.
TEST_F(DollTest, DressDisplacesEveryHolderOfItsSlotsEntirely) {
    Doll* doll = MakeDoll();
    EquippableItem* skirt = MakeItem("Skirt1", {Slot::Girl_Skirt});
    EquippableItem* shorts = MakeItem("Shorts1", {Slot::Girl_Short, Slot::Girl_tight});
    EquippableItem* dress = MakeItem("Dress1", {Slot::Girl_Dress, Slot::Girl_Short});
    doll->EquipItem(skirt, true);
    doll->EquipItem(shorts, true);

    doll->EquipItem(dress, true);

    EXPECT_EQ(InSlot(doll, Slot::Girl_Skirt), skirt);
    EXPECT_EQ(InSlot(doll, Slot::Girl_Dress), dress);
    EXPECT_EQ(InSlot(doll, Slot::Girl_Short), dress);
    EXPECT_EQ(InSlot(doll, Slot::Girl_tight), nullptr) << "the shorts leave the slot the dress does not need too";
    EXPECT_FALSE(doll->HasItemEquipped(shorts));
    EXPECT_EQ(Pending(), (std::vector<std::string>{"Group_girl_1/Skirt1", "Group_girl_1/Dress1"}));
    EXPECT_EQ(doll->GetDisplplayedItemsList().size(), 2u);
    // The shorts have already left the displayed list, but their copy is still a child of the doll
    // until this frame ends.
    Frames(1);
    EXPECT_EQ(CopiesUnder(doll->Owner(), "Shorts1"), 0);
    EXPECT_EQ(CopiesUnder(doll->Owner(), "Skirt1"), 1);
    EXPECT_EQ(CopiesUnder(doll->Owner(), "Dress1"), 1);
}

// A worn item holds the slots it asks for, so equipping it again first takes it off like any other
// holder. Its pending entry goes and comes back with it, which leaves one entry, one new copy and
// both slots filled.
TEST_F(DollTest, EquippingAWornItemAgainReplacesItsCopy) {
    LogCapture log;
    Doll* doll = MakeDoll();
    EquippableItem* top = MakeItem("Top1", {Slot::Girl_TShirt, Slot::Girl_Shirt});
    doll->EquipItem(top, true);
    EquippableItem* oldCopy = doll->GetDisplplayedItemsList().at(0);
    // The Ref turns false once the object is destroyed, so it can be tested after the frame, when
    // the raw oldCopy pointer must no longer be used.
    Ref<SceneObject> oldObject(oldCopy->Owner());

    doll->EquipItem(top, true);

    EXPECT_EQ(SlotsHeldBy(doll, top), 2);
    ASSERT_EQ(doll->GetDisplplayedItemsList().size(), 1u);
    EXPECT_NE(doll->GetDisplplayedItemsList()[0], oldCopy);
    EXPECT_FALSE(doll->HasDisplayedItemEquipped(oldCopy));
    EXPECT_EQ(Pending(), std::vector<std::string>{"Group_girl_1/Top1"});
    // This error appears when an id is added while it is still pending, so its absence shows that
    // the old entry was removed before the new one was added.
    EXPECT_FALSE(log.Has(LogLevel::Error, "Alredy added!"));
    Frames(1);
    EXPECT_FALSE(oldObject) << "the old copy goes at the end of the frame";
    EXPECT_EQ(CopiesUnder(doll->Owner(), "Top1"), 1);
}

// The second hair in the list displaces the first. Pending runs Hair1, then Hair1, Shoes1, then
// Shoes1, Hair1: the entry moves to the end because it is removed and added again.
TEST_F(DollTest, ADefaultListedTwiceIsWornOnce) {
    Doll* doll = MakeDoll();
    EquippableItem* hair = MakeItem("Hair1", {Slot::Girl_Hair});
    EquippableItem* shoes = MakeItem("Shoes1", {Slot::Girl_Shoes});
    doll->defaultDollSpecificItems = {hair, shoes, hair};

    doll->EquipDefaultDollSpecificItems();
    Frames(1);

    EXPECT_EQ(CopiesUnder(doll->Owner(), "Hair1"), 1);
    EXPECT_EQ(doll->GetDisplplayedItemsList().size(), 2u);
    EXPECT_EQ(Pending(), (std::vector<std::string>{"Group_girl_1/Shoes1", "Group_girl_1/Hair1"}));
}

// UnequipDisplayedItem expects one of the doll's own copies, found in its displayed list. Another
// doll's copy or a template must change nothing, neither slots nor pending entries.
TEST_F(DollTest, UnequipDisplayedItemActsOnlyOnTheDollsOwnCopies) {
    Doll* girl = MakeDoll("Girl");
    Doll* boy = MakeDoll("Boy");
    EquippableItem* girlsHat = MakeItem("Hat1", {Slot::Girl_Hat});
    EquippableItem* boysHat = MakeItem("Hat2", {Slot::Girl_Hat}, "Hat_boy_1/Hat2");
    girl->EquipItem(girlsHat, true);
    boy->EquipItem(boysHat, true);
    EquippableItem* boysCopy = boy->GetDisplplayedItemsList().at(0);
    EquippableItem* girlsCopy = girl->GetDisplplayedItemsList().at(0);

    girl->UnequipDisplayedItem(boysCopy);
    girl->UnequipDisplayedItem(girlsHat);  // a template is not a copy
    EXPECT_EQ(InSlot(girl, Slot::Girl_Hat), girlsHat);
    EXPECT_EQ(InSlot(boy, Slot::Girl_Hat), boysHat);
    // Both dolls record into the one list, hence two entries here.
    EXPECT_EQ(Pending().size(), 2u);

    // The call has no recording flag: taking off a copy also drops the pending entry of its
    // template.
    girl->UnequipDisplayedItem(girlsCopy);
    EXPECT_EQ(InSlot(girl, Slot::Girl_Hat), nullptr);
    EXPECT_TRUE(girl->GetDisplplayedItemsList().empty());
    EXPECT_EQ(Pending(), std::vector<std::string>{"Hat_boy_1/Hat2"}) << "removing by tap is recorded";
}

// A part is hidden when at least one of its hiding_slots holds an item that carries Hiding. The
// ears list the bag's slot before the hat's, so the search must not stop at the plain bag, while
// the face lists only the bag's slot and stays visible.
TEST_F(DollTest, AHidingHatHidesTheHairUntilItIsRemoved) {
    Doll* doll = MakeDoll();
    Hidden* hair = MakePart(doll, "HairBase", {Slot::Girl_Hat});
    Hidden* ears = MakePart(doll, "Ears", {Slot::Girl_Bag, Slot::Girl_Hat});
    Hidden* face = MakePart(doll, "Face", {Slot::Girl_Bag});
    EquippableItem* hat = MakeItem("Hat1", {Slot::Girl_Hat});
    hat->Owner()->AddComponent<Hiding>();
    EquippableItem* bag = MakeItem("Bag1", {Slot::Girl_Bag});
    auto shown = [](Hidden* h) { return h->Owner()->GetComponent<SpriteRenderer>()->Enabled(); };

    doll->EquipItem(bag, false);
    doll->EquipItem(hat, false);
    EXPECT_FALSE(shown(hair));
    EXPECT_FALSE(shown(ears)) << "one hiding slot among plain ones is enough";
    EXPECT_TRUE(shown(face)) << "a plain item hides nothing";

    // No frame runs before the checks: taking the hat off has to update the parts at once.
    doll->UnequipItem(hat, false);
    EXPECT_TRUE(shown(hair));
    EXPECT_TRUE(shown(ears));
}

// An inHead item is cloned under Body/Head rather than directly under the root, so hiding must
// search deeper than the doll's children and still find the doll that owns the copy.
TEST_F(DollTest, WornHairUnderTheHeadAnchorHidesUnderItsOwnDollsHat) {
    Doll* girl = MakeDoll("Girl");
    Doll* boy = MakeDoll("Boy");
    auto headItem = [&](const std::string& name, Slot slot) {
        EquippableItem* item = MakeItem(name, {slot});
        item->inHead = true;
        return item;
    };
    EquippableItem* hair = headItem("Hair1", Slot::Girl_Hair);
    // Hidden sits on the template and reaches the doll with the copy, which is the object whose
    // renderer is tested.
    hair->Owner()->AddComponent<Hidden>()->hiding_slots = {Slot::Girl_Hat};
    EquippableItem* hat = headItem("Hat1", Slot::Girl_Hat);
    hat->Owner()->AddComponent<Hiding>();
    // Looks the copy up again on each call and counts a missing one as not shown. The last check,
    // after the hat comes off, confirms that the copy was there and only hidden.
    auto hairCopyShown = [&] {
        SceneObject* copy = HeadOf(girl)->FindChild("Hair1(Clone)");
        return copy && copy->GetComponent<SpriteRenderer>()->Enabled();
    };

    girl->EquipItem(hair, false);
    ASSERT_TRUE(hairCopyShown());
    boy->EquipItem(hat, false);
    EXPECT_TRUE(hairCopyShown()) << "another doll's hat hides nothing of hers";
    girl->EquipItem(hat, false);
    EXPECT_FALSE(hairCopyShown()) << "the copy sits two levels under her; her hat hides it";
    girl->UnequipItem(hat, false);
    EXPECT_TRUE(hairCopyShown());
}

// A Hidden with no doll among its ancestors has no slots to consult and must leave its renderer
// on. Slot numbers that the doll lacks are logged and skipped, without ending the search.
TEST_F(DollTest, HiddenOutsideADollOrWithABadSlotIsLeftAlone) {
    LogCapture log;
    Doll* doll = MakeDoll();
    EquippableItem* hat = MakeItem("Hat1", {Slot::Girl_Hat});
    hat->Owner()->AddComponent<Hiding>();
    doll->EquipItem(hat, false);

    SceneObject* loose = engine->CreateObject("Loose");
    auto* looseRenderer = loose->AddComponent<SpriteRenderer>();
    loose->AddComponent<Hidden>()->hiding_slots = {Slot::Girl_Hat};
    // The two bad slots come before the good one, so the part is hidden only if the loop carries
    // on past both.
    Hidden* odd = MakePart(doll, "Odd", {static_cast<Slot>(40), static_cast<Slot>(-1), Slot::Girl_Hat});

    doll->ProcessHiding();
    // The loose object is not under the doll, so it is processed by a direct call.
    loose->GetComponent<Hidden>()->Process();
    EXPECT_TRUE(looseRenderer->Enabled()) << "no doll above it";
    EXPECT_FALSE(odd->Owner()->GetComponent<SpriteRenderer>()->Enabled()) << "the good slot still counts";
    EXPECT_TRUE(log.Has(LogLevel::Error, "slot 40 is not a doll slot"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "slot -1 is not a doll slot"));
}

// Copies keep the template's local position under their new parent. With the head moved to (2, 3)
// and the glasses at local (0.5, 0.25), the glasses end up at (2.5, 3.25), while the belt hangs on
// the unmoved root and stays at the origin.
TEST_F(DollTest, HeadItemsFollowTheHeadAnchorAndBodyItemsTheRoot) {
    Doll* doll = MakeDoll();
    EquippableItem* glasses = MakeItem("Glasses1", {Slot::Girl_Glasses});
    glasses->inHead = true;
    glasses->GetTransform().localPosition = {0.5f, 0.25f, 0};
    EquippableItem* belt = MakeItem("Belt1", {Slot::Girl_Belt});
    doll->EquipItem(glasses, false);
    doll->EquipItem(belt, false);
    SceneObject* head = HeadOf(doll);
    ASSERT_EQ(CopiesUnder(head, "Glasses1"), 1);
    ASSERT_EQ(CopiesUnder(doll->Owner(), "Belt1"), 1);
    SceneObject* glassesCopy = head->FindChild("Glasses1(Clone)");
    SceneObject* beltCopy = doll->Owner()->FindChild("Belt1(Clone)");
    EXPECT_EQ(glassesCopy->GetTransform().localPosition, (Vec3{0.5f, 0.25f, 0})) << "local values are kept";

    head->GetTransform().localPosition = {2, 3, 0};
    EXPECT_EQ(glassesCopy->GetTransform().Position(), (Vec3{2.5f, 3.25f, 0}));
    EXPECT_EQ(beltCopy->GetTransform().Position(), (Vec3{0, 0, 0}));
}

// Without an anchor the item is still worn, on the root, and the problem is logged. HeadOf can't
// be used on this doll, which is built without the Body it goes through.
TEST_F(DollTest, ADollWithoutAHeadAnchorWearsHeadItemsOnItsRoot) {
    LogCapture log;
    Doll* doll = MakeDoll("Plain", false);
    EquippableItem* hat = MakeItem("Hat1", {Slot::Girl_Hat});
    hat->inHead = true;
    doll->EquipItem(hat, false);
    EXPECT_EQ(CopiesUnder(doll->Owner(), "Hat1"), 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "has no head anchor"));
}

// A set takes its own slots first and its child items are equipped after it, so a child that
// shares a slot with the set pushes the set out again.
TEST_F(DollTest, ASetIsWornThroughItsChildren) {
    LogCapture log;
    Doll* doll = MakeDoll();
    EquippableItem* suit = MakeItem("Suit1", {Slot::Girl_Jacket, Slot::Girl_Pants}, "");
    suit->inHeadAndBody = true;
    // MakeItem replaces an empty id with a default one, so the id has to be cleared afterwards.
    suit->itemId.clear();  // a set has no id
    EquippableItem* jacket = MakeChildItem(suit, "SuitJacket", {Slot::Girl_Jacket});
    EquippableItem* pants = MakeChildItem(suit, "SuitPants", {Slot::Girl_Skirt});
    EquippableItem* oldPants = MakeItem("Pants1", {Slot::Girl_Pants});
    doll->EquipItem(oldPants, false);

    // The suit claims Girl_Jacket and Girl_Pants, which removes the old pants. SuitJacket then
    // claims Girl_Jacket and displaces the whole suit, and SuitPants goes into Girl_Skirt. Two
    // parts remain worn, and Girl_Pants ends up empty.
    doll->EquipItem(suit, false);

    EXPECT_FALSE(doll->HasItemEquipped(oldPants));
    EXPECT_FALSE(doll->HasItemEquipped(suit)) << "the jacket shares a slot with the set and displaces it";
    EXPECT_TRUE(doll->HasItemEquipped(jacket));
    EXPECT_TRUE(doll->HasItemEquipped(pants));
    EXPECT_EQ(doll->GetDisplplayedItemsList().size(), 2u) << "the set itself has no copy";
    EXPECT_EQ(CopiesUnder(doll->Owner(), "Suit1"), 0);
    EXPECT_TRUE(Pending().empty()) << "set parts are equipped without recording";
    // Equipping raises this flag, which tells the idle voice that the player is active.
    EXPECT_TRUE(doll->Owner()->GetComponent<DollVoice>()->boring.activity);

    // Recording a set would store an item without an id: refused whole.
    Doll* other = MakeDoll("Other");
    other->EquipItem(suit, true);
    EXPECT_TRUE(log.Has(LogLevel::Error, "can't be equipped with saving"));
    for (auto& r : other->ItemsForSlots()) EXPECT_FALSE(r);
    EXPECT_TRUE(Pending().empty());
}

// The valid slot stands between two bad ones, so both equipping and unequipping must skip the bad
// numbers and still handle Girl_Lips. The item counts as worn through that single slot.
TEST_F(DollTest, SlotsOutsideTheDollAreSkippedWithAnError) {
    LogCapture log;
    Doll* doll = MakeDoll();
    EquippableItem* odd = MakeItem("Odd1", {static_cast<Slot>(35), Slot::Girl_Lips, static_cast<Slot>(-3)});

    doll->EquipItem(odd, true);
    EXPECT_EQ(SlotsHeldBy(doll, odd), 1);
    EXPECT_EQ(InSlot(doll, Slot::Girl_Lips), odd);
    doll->UnequipItem(odd, true);
    EXPECT_FALSE(doll->HasItemEquipped(odd));
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, "slot 35 is not a doll slot"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "slot -3 is not a doll slot"));
}

// Pending entries are told apart by id, not by template. The two items use different slots, so
// neither displaces the other, and the second recording meets an id that is already there: it logs
// the error and adds nothing.
TEST_F(DollTest, ItemsSharingAnIdShareOnePendingEntry) {
    LogCapture log;
    Doll* doll = MakeDoll();
    // Same object name in the same group: the same id.
    EquippableItem* first = MakeItem("Hair1", {Slot::Girl_Hair});
    EquippableItem* second = MakeItem("Hair1", {Slot::Girl_Ears});
    doll->EquipItem(first, true);
    doll->EquipItem(second, true);
    EXPECT_EQ(log.Count(LogLevel::Error, "Alredy added!"), 1);
    EXPECT_EQ(Pending(), std::vector<std::string>{"Group_girl_1/Hair1"});

    // Removing either item erases the shared entry, so the first one stays worn but is no longer
    // pending.
    doll->UnequipItem(second, true);
    EXPECT_TRUE(Pending().empty()) << "the one entry stands for both";
    EXPECT_TRUE(doll->HasItemEquipped(first));
}

// Recording a removal depends on a displayed copy having been removed. The entry is put in by
// hand, so it survives an unequip of a bag that was never worn.
TEST_F(DollTest, UnequipRecordsOnlyItemsThatHadACopy) {
    Doll* doll = MakeDoll();
    EquippableItem* bag = MakeItem("Bag1", {Slot::Girl_Bag});
    RestoringDollState::Inst().AddToSaved(bag->itemId, 0);
    doll->UnequipItem(bag, true);  // never worn: no copy
    EXPECT_EQ(Pending(), std::vector<std::string>{"Group_girl_1/Bag1"});

    // Equipped without recording, the bag now has a copy, while the entry is still the one added
    // by hand. An item shares its slots with itself, so the next call takes the bag off and erases
    // that entry.
    doll->EquipItem(bag, false);
    doll->UnequipAllItemsSharingSlotWith(bag, true);
    EXPECT_TRUE(Pending().empty());
    EXPECT_FALSE(doll->HasItemEquipped(bag));
}

// An id must have the form group/item. One with a second slash and an empty one each log an error
// and stay out of the pending list, but the items are worn all the same.
TEST_F(DollTest, AnItemWhoseIdCantBeStoredIsWornUnrecorded) {
    LogCapture log;
    Doll* doll = MakeDoll();
    EquippableItem* odd = MakeItem("Odd", {Slot::Girl_Necklace}, "Jewels_girl_1/Odd/1");
    EquippableItem* unnamed = MakeItem("Unnamed", {Slot::Girl_Scarf});
    unnamed->itemId.clear();

    doll->EquipItem(odd, true);
    doll->EquipItem(unnamed, true);
    EXPECT_TRUE(doll->HasItemEquipped(odd));
    EXPECT_TRUE(doll->HasItemEquipped(unnamed));
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "worn without being recorded"), 2);
}
