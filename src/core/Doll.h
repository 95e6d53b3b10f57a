#pragma once
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "core/CheckedBehaviour.h"
#include "core/EquippableItem.h"
#include "core/Slot.h"
#include "platform/core/EventList.h"
#include "platform/scene/Resources.h"

class DollVoice;
class SceneObject;

// A dressable character: which template holds each slot, and the copy shown on the doll for each worn item.
class Doll : public CheckedBehaviour {
    COMPONENT_TYPE(Doll)
public:
    std::shared_ptr<Sprite> ava;
    int eyelids_number = 0;
    std::vector<Ref<EquippableItem>> defaultDollSpecificItems;

    // Raised by every doll of the running engine: when an item is about to take its slots (the template), and
    // once its copy is shown (the copy). The colour and variant panels listen; the doll does not know them.
    static EventList<EquippableItem*>& OnItemEquipping();
    static EventList<EquippableItem*>& OnItemWorn();

    Doll() = default;
    // A copy (a doll instantiated from its template) starts undressed: worn copies belong to the original.
    Doll(const Doll& o);

    // The doll's own creation step, in place of the configuration check's.
    void Awake() override;

    const std::array<Ref<EquippableItem>, 35>& ItemsForSlots() const { return itemsForSlots; }
    bool HasItemEquipped(EquippableItem* item) const;
    bool HasDisplayedItemEquipped(EquippableItem* displayedItem) const;
    void EquipItem(EquippableItem* newItem, bool needSave);
    void UnequipItem(EquippableItem* item, bool needSave);
    void UnequipAllItemsSharingSlotWith(EquippableItem* item, bool needSave);
    void UnequipDisplayedItem(EquippableItem* displayedItem);
    void EquipDefaultDollSpecificItems();
    // Takes every item off without touching the saved outfit: a couple starts from a bare doll, so nothing the
    // previous couple wore can carry over or be toggled off by the next one's restore.
    void TakeEverythingOff();
    std::vector<EquippableItem*> GetDisplplayedItemsList() const;
    void SetInDisplayedObj(EquippableItem* key, EquippableItem* copy);
    void ProcessHiding();

    // The first child of the root's first child; the root itself (with an error line) when the doll has none.
    SceneObject* HeadAnchor() const;

private:
    std::array<Ref<EquippableItem>, 35> itemsForSlots;
    std::vector<std::pair<Ref<EquippableItem>, Ref<EquippableItem>>> displayedItems;  // template -> its copy
    Ref<DollVoice> dollVoice;
};
