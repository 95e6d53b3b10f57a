/*
 * Dresses a doll by keeping two records in step: itemsForSlots says which template holds a slot,
 * and displayedItems pairs a template with the copy shown on the doll. EquipItem frees the needed
 * slots, fills them, instantiates the copy, refreshes hiding and, if asked, records the item for
 * the current couple. UnequipItem undoes this from the template, and the other removal methods go
 * through it. Callers must therefore know whether they hold a template or a copy, as the two are
 * never interchangeable in the lookups.
 */
#include "core/Doll.h"

#include <algorithm>

#include "core/DollVoice.h"
#include "core/GameDressUp.h"
#include "core/Hidden.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "saves/RestoringDollState.h"

DEFINE_TYPE(Doll, TypeBuilder<Doll>("Doll")
                      .Base<CheckedBehaviour>()
                      .Field("ava", &Doll::ava)
                      .Field("eyelids_number", &Doll::eyelids_number)
                      .Field("defaultDollSpecificItems", &Doll::defaultDollSpecificItems, CanBeEmpty))

namespace {
struct DollEvents {
    EventList<EquippableItem*> equipping, worn;
};
}  // namespace

EventList<EquippableItem*>& Doll::OnItemEquipping() { return Engine::Current().State<DollEvents>().equipping; }
EventList<EquippableItem*>& Doll::OnItemWorn() { return Engine::Current().State<DollEvents>().worn; }

namespace {
// Without a running game the outfit is recorded under couple 0.
int CurrentCoupleId() {
    GameDressUp* game = GameDressUp::Instance();
    return game ? game->current_couple_id : 0;
}
std::string SlotText(Slot s) { return std::to_string(static_cast<int>(s)); }
}  // namespace

// The voice link is left out along with the worn items, as Awake looks it up on the new doll's own
// object.
Doll::Doll(const Doll& o)
    : CheckedBehaviour(o), ava(o.ava), eyelids_number(o.eyelids_number), defaultDollSpecificItems(o.defaultDollSpecificItems) {}

void Doll::Awake() {
    dollVoice = Owner() ? Owner()->GetComponent<DollVoice>() : nullptr;
    if (!dollVoice) Log::Error("Doll on object " + Name() + " has no DollVoice: the doll stays silent");
}

SceneObject* Doll::HeadAnchor() const {
    SceneObject* root = Owner();
    if (!root) return nullptr;
    if (SceneObject* body = root->Child(0))
        if (SceneObject* head = body->Child(0)) return head;
    Log::Error("Doll on object " + root->name + " has no head anchor (the first child of its first child); head items go on the root");
    return root;
}

// Slots hold templates, so a worn copy passed here is not found; HasDisplayedItemEquipped is the
// lookup for copies.
bool Doll::HasItemEquipped(EquippableItem* item) const {
    if (!item) return false;
    return std::any_of(itemsForSlots.begin(), itemsForSlots.end(), [item](const Ref<EquippableItem>& r) { return r.Get() == item; });
}

bool Doll::HasDisplayedItemEquipped(EquippableItem* displayedItem) const {
    if (!displayedItem) return false;
    return std::any_of(displayedItems.begin(), displayedItems.end(),
                       [displayedItem](const auto& e) { return e.second.Get() == displayedItem; });
}

void Doll::EquipItem(EquippableItem* newItem, bool needSave) {
    if (!newItem) return;
    // A set has no id of its own, so it can't be recorded: a set in a saved path is a data fault (usually a
    // set in a default list). Refused whole, so the doll never wears something the saved outfit doesn't know.
    if (newItem->inHeadAndBody && needSave) {
        Log::Error("Doll on object " + Name() + ": the set " + newItem->Name() +
                   " can't be equipped with saving (a set has no id); equip its items instead. Refused");
        return;
    }

    // Must come before the slots are filled, or the search for holders would find the new item
    // itself. Equipping a worn item again therefore takes the old copy off and makes a new one.
    UnequipAllItemsSharingSlotWith(newItem, needSave);

    // Listeners run when the old holders are off but the new item is not yet in its slots. For a
    // set this is raised for the set and again for each part, whereas OnItemWorn is raised for the
    // parts alone, since a set has no copy.
    OnItemEquipping().Raise(newItem);

    for (Slot s : newItem->neededSlots) {
        if (!IsValidSlot(s)) {
            Log::Error("EquippableItem " + newItem->Name() + ": slot " + SlotText(s) + " is not a doll slot; skipped");
            continue;
        }
        itemsForSlots[static_cast<size_t>(s)] = newItem;
    }

    EquippableItem* copy = nullptr;
    SceneObject* templateObject = newItem->Owner();
    if (newItem->inHeadAndBody) {
        if (templateObject) {
            // Collected first: equipping may change what the template's children are.
            std::vector<Ref<EquippableItem>> parts;
            for (auto& child : templateObject->Children()) {
                if (auto* part = child->GetComponent<EquippableItem>()) parts.emplace_back(part);
                else Log::Error("The set " + newItem->Name() + " has a child " + child->name + " without an EquippableItem; skipped");
            }
            // Each part goes through the whole equip step as an item of its own, unsaved like the
            // set. The reference is tested again because equipping an earlier part may have
            // removed a later one.
            for (auto& part : parts)
                if (part) EquipItem(part.Get(), false);
        }
    } else if (templateObject && Owner()) {
        SceneObject* parent = newItem->inHead ? HeadAnchor() : Owner();
        SceneObject* shown = Engine::Current().Instantiate(*templateObject, parent);
        copy = shown ? shown->GetComponent<EquippableItem>() : nullptr;
        // With a null copy this drops any entry for the template instead of adding one.
        SetInDisplayedObj(newItem, copy);
    }

    if (copy) OnItemWorn().Raise(copy);

    // Runs after the copy has been placed, so that Hidden components on the new copy are processed
    // as well.
    ProcessHiding();

    if (needSave) {
        try {
            RestoringDollState::Inst().AddToSaved(newItem->itemId, CurrentCoupleId());
        } catch (const SplittingError&) {
            // An object name with a "/" (or an item never given an id) can't be stored; the doll still wears it.
            Log::Error("Doll on object " + Name() + ": the item " + newItem->Name() + " has the id '" + newItem->itemId +
                       "', which is not <group>/<item>; worn without being recorded");
        }
    }

    if (DollVoice* voice = dollVoice.Get()) {
        voice->ugu.Say();
        voice->boring.activity = true;
    }
}

// Takes the template, not the copy. The slots are emptied without comparing their holder, so the
// item is expected to be one the doll is wearing.
void Doll::UnequipItem(EquippableItem* item, bool needSave) {
    if (!item) return;
    for (Slot s : item->neededSlots) {
        if (!IsValidSlot(s)) {
            Log::Error("EquippableItem " + item->Name() + ": slot " + SlotText(s) + " is not a doll slot; skipped");
            continue;
        }
        itemsForSlots[static_cast<size_t>(s)].Reset();
    }

    auto it = std::find_if(displayedItems.begin(), displayedItems.end(), [item](const auto& e) { return e.first.Get() == item; });
    if (it != displayedItems.end()) {
        if (EquippableItem* copy = it->second.Get()) {
            // Done before the copy is destroyed, and skipped when the caller wants the saved
            // outfit kept, as TakeEverythingOff does.
            if (needSave) RestoringDollState::Inst().RemoveFromSaved(item->itemId, CurrentCoupleId());
            Engine::Current().Destroy(copy->Owner());
        }
        // An entry whose copy is already gone is dropped too: it can't be shown or checked any more.
        displayedItems.erase(it);
    }

    ProcessHiding();
}

void Doll::UnequipAllItemsSharingSlotWith(EquippableItem* item, bool needSave) {
    if (!item) return;
    // A copy: unequipping the item itself (equip over itself) must not change the list being walked.
    const std::vector<Slot> slots = item->neededSlots;
    for (Slot s : slots) {
        if (!IsValidSlot(s)) continue;  // reported where the slots are filled
        // The holder loses all its slots, not just the shared one. If it covers 3 and 4 and the
        // new item needs 3 and 5, slot 4 ends up empty. If both items need 3 and 5, the holder
        // goes at 3, and 5 is already empty when its turn comes.
        if (EquippableItem* holder = itemsForSlots[static_cast<size_t>(s)].Get()) UnequipItem(holder, needSave);
    }
}

void Doll::UnequipDisplayedItem(EquippableItem* displayedItem) {
    if (!displayedItem) return;
    auto it = std::find_if(displayedItems.begin(), displayedItems.end(),
                           [displayedItem](const auto& e) { return e.second.Get() == displayedItem; });
    if (it == displayedItems.end()) return;
    // Finds the template behind the copy, since UnequipItem works on templates, and also removes
    // the item from the saved outfit.
    if (EquippableItem* item = it->first.Get()) UnequipItem(item, true);
}

void Doll::EquipDefaultDollSpecificItems() {
    // A copy of the list: a handler may change the doll's data while it dresses.
    const auto items = defaultDollSpecificItems;
    for (auto& item : items) {
        // Equipped with saving, so the defaults become part of the current couple's saved outfit.
        if (item) EquipItem(item.Get(), true);
        else Log::Error("Doll on object " + Name() + ": an entry of defaultDollSpecificItems is missing; skipped");
    }
}

void Doll::TakeEverythingOff() {
    // UnequipItem resets slots during this walk; the array has a fixed size, so its elements stay
    // in place.
    for (auto& holder : itemsForSlots)
        if (EquippableItem* item = holder.Get()) UnequipItem(item, false);
    // Copies left without a slot (parts of a set are kept under their own templates) go too.
    const auto rest = displayedItems;
    // Walks a copy because UnequipItem erases from displayedItems. An entry whose template has
    // gone can't be unequipped through it, so its shown object is destroyed directly.
    for (auto& [key, copy] : rest) {
        if (EquippableItem* item = key.Get()) UnequipItem(item, false);
        else if (EquippableItem* shown = copy.Get()) Engine::Current().Destroy(shown->Owner());
    }
    // Drops the entries whose template has gone, which UnequipItem could not erase.
    displayedItems.clear();
    for (auto& holder : itemsForSlots) holder.Reset();
    ProcessHiding();
}

std::vector<EquippableItem*> Doll::GetDisplplayedItemsList() const {
    std::vector<EquippableItem*> out;
    // Entries whose copy no longer exists are left out, so the result can be shorter than
    // displayedItems and holds no null pointers.
    for (auto& [key, copy] : displayedItems)
        if (EquippableItem* c = copy.Get()) out.push_back(c);
    return out;
}

// Keeps one entry per template: a new copy replaces the old one in the same position, and a null
// copy removes the entry. The replaced object is not destroyed here; that is left to the caller.
void Doll::SetInDisplayedObj(EquippableItem* key, EquippableItem* copy) {
    if (!key) return;
    auto it = std::find_if(displayedItems.begin(), displayedItems.end(), [key](const auto& e) { return e.first.Get() == key; });
    if (copy) {
        if (it != displayedItems.end()) it->second = copy;
        else displayedItems.emplace_back(key, copy);
    } else if (it != displayedItems.end()) {
        displayedItems.erase(it);
    }
}

void Doll::ProcessHiding() {
    if (!Owner()) return;
    for (Hidden* h : Owner()->GetComponentsInChildren<Hidden>()) h->Process();
}
