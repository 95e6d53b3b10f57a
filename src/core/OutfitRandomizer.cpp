/*
 * Builds a random outfit in two stages: ChooseOutfit draws items from the picks without touching
 * the doll, then BtnRandomize applies them through the dress-up controller. Both work on an item's
 * parts, so a set is put on and taken off as its children. Slots and body zones taken by an
 * earlier pick limit the later ones, which makes the order of the picks an order of priority.
 */
#include "core/OutfitRandomizer.h"

#include <algorithm>
#include <set>

#include "core/Doll.h"
#include "core/EquippableItem.h"
#include "core/EquippableItemGroup.h"
#include "core/GameDressUp.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

DEFINE_TYPE(OutfitRandomizer, TypeBuilder<OutfitRandomizer>("OutfitRandomizer")
                                  .Base<Component>()
                                  .Field("dressUp", &OutfitRandomizer::dressUp)
                                  .Field("picks", &OutfitRandomizer::picks, CanBeEmpty)
                                  .Method("BtnRandomize", &OutfitRandomizer::BtnRandomize))

const StructInfo& OutfitRandomizer::Pick::Struct() {
    static const StructInfo info = StructBuilder<Pick>("OutfitRandomizer.Pick")
                                       .Field("groups", &Pick::groups, CanBeEmpty)
                                       .Field("chance", &Pick::chance, CanBeZero)
                                       .Build();
    return info;
}

namespace {
// What a set wears is its parts.
std::vector<EquippableItem*> Parts(EquippableItem* item) {
    // A plain item is its own single part. For a set the set item itself is left out, and only
    // direct children that carry an EquippableItem count, so a set with no such child gives an
    // empty list.
    if (!item->inHeadAndBody) return {item};
    std::vector<EquippableItem*> out;
    for (auto& child : item->Owner()->Children())
        if (auto* part = child->GetComponent<EquippableItem>()) out.push_back(part);
    return out;
}

// Joins the slots the item names itself with those of its parts, so a set is blocked by a clash in
// either.
std::set<Slot> SlotsOf(EquippableItem* item) {
    std::set<Slot> out(item->neededSlots.begin(), item->neededSlots.end());
    for (EquippableItem* part : Parts(item)) out.insert(part->neededSlots.begin(), part->neededSlots.end());
    return out;
}

// Where a set is worn is where its parts are: a top-and-skirt set leaves no room for trousers.
unsigned ZonesOf(const std::set<Slot>& slots) {
    unsigned zones = kZoneNone;
    for (Slot s : slots) zones |= BodyZones(s);
    return zones;
}

bool InViewedList(const std::vector<Ref<EquippableItemGroup>>& viewed, EquippableItemGroup* g) {
    // A null group counts as not viewed. Both callers rely on this, because they read g->items
    // right after the test.
    return g && std::any_of(viewed.begin(), viewed.end(), [g](const Ref<EquippableItemGroup>& v) { return v.Get() == g; });
}
}  // namespace

std::vector<EquippableItem*> OutfitRandomizer::ChooseOutfit() const {
    std::vector<EquippableItem*> chosen;
    GameDressUp* gdu = dressUp.Get();
    if (!gdu) return chosen;
    const auto& viewed = gdu->ViewedItemGroups();
    std::set<Slot> taken;
    unsigned zonesTaken = kZoneNone;
    for (const Pick& pick : picks) {
        // A pick serves the doll whose tabs name its groups.
        if (pick.groups.empty() ||
            !std::all_of(pick.groups.begin(), pick.groups.end(), [&](auto& g) { return InViewedList(viewed, g.Get()); }))
            continue;
        // The draw comes after the viewed test, so picks for the other doll use up no random
        // number. A chance of 0 skips the pick for every draw of 0 or more.
        if (Random::value() >= pick.chance) continue;
        std::vector<std::vector<EquippableItem*>> fitting;
        for (auto& g : pick.groups) {
            std::vector<EquippableItem*> fits;
            for (auto& ref : g->items) {
                EquippableItem* item = ref.Get();
                if (!item) continue;
                auto parts = Parts(item);
                // One locked part rules out the whole set, since the parts are what goes on the
                // doll.
                if (gdu->IsItemLocked(item) ||
                    std::any_of(parts.begin(), parts.end(), [&](EquippableItem* p) { return gdu->IsItemLocked(p); }))
                    continue;
                auto slots = SlotsOf(item);
                if (std::any_of(slots.begin(), slots.end(), [&](Slot s) { return taken.count(s) != 0; })) continue;
                // Zones are bit flags: a chosen dress leaves zonesTaken at 1 | 2 = 3, a skirt has
                // 2, and 3 & 2 is not zero, so the skirt is passed over although its slot is free.
                if ((ZonesOf(slots) & zonesTaken) != 0) continue;
                fits.push_back(item);
            }
            // Groups with nothing that fits stay out of the draw, so they can't waste the pick,
            // and the item draw below never indexes an empty list.
            if (!fits.empty()) fitting.push_back(std::move(fits));
        }
        if (fitting.empty()) continue;
        // The group is drawn first, then the item. With even draws over fitting groups of 2 and 8
        // items, an item of the small group comes up 1 time in 4 and one of the large group 1 time
        // in 16.
        const auto& group = fitting[static_cast<size_t>(Random::Range(0, static_cast<int>(fitting.size())))];
        EquippableItem* item = group[static_cast<size_t>(Random::Range(0, static_cast<int>(group.size())))];
        chosen.push_back(item);
        auto slots = SlotsOf(item);
        taken.insert(slots.begin(), slots.end());
        zonesTaken |= ZonesOf(slots);
    }
    return chosen;
}

void OutfitRandomizer::BtnRandomize() {
    GameDressUp* gdu = dressUp.Get();
    Doll* doll = gdu ? gdu->ActiveDoll() : nullptr;
    if (!doll) {
        Log::Error("OutfitRandomizer: no doll is being dressed; nothing to randomize");
        return;
    }
    const std::vector<EquippableItem*> chosen = ChooseOutfit();
    std::vector<EquippableItem*> keep;
    for (EquippableItem* item : chosen)
        for (EquippableItem* part : Parts(item)) keep.push_back(part);

    // On first, so each new item displaces what it replaces; then off with what no pick chose.
    std::string ids;
    for (EquippableItem* part : keep) {
        // The call flips the state, so a part that is already worn must be skipped or it would
        // come off.
        if (!doll->HasItemEquipped(part)) gdu->ToggleItemEquippedState(part, true);
        ids += (ids.empty() ? "" : " ") + part->itemId;
    }
    // The sweep covers the viewed groups of every pick, including picks whose chance failed, so
    // such a pick leaves its groups bare unless another pick chose from them.
    const auto& viewed = gdu->ViewedItemGroups();
    for (const Pick& pick : picks)
        for (auto& g : pick.groups) {
            if (!InViewedList(viewed, g.Get())) continue;
            for (auto& ref : g->items) {
                if (!ref) continue;
                for (EquippableItem* part : Parts(ref.Get()))
                    if (doll->HasItemEquipped(part) && std::find(keep.begin(), keep.end(), part) == keep.end())
                        gdu->ToggleItemEquippedState(part, true);
            }
        }
    Log::Info("Randomize: " + ids);
    // The whole new outfit, head to toe.
    gdu->MoveCameraToFullView();
    gdu->RaiseDressingStep(DressingStep::Randomize);
}
