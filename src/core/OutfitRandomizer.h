#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/StructInfo.h"

class EquippableItem;
class EquippableItemGroup;
class GameDressUp;

// Dresses the doll on display in a random outfit that still makes sense. The designer lists picks in order:
// each pick, taken with its chance, puts on one item from one of its groups. An item that shares a slot
// with one already chosen, or a body zone (a skirt and trousers), is passed over, so a dress rules out a top and
// a skirt chosen after it, and a top-and-skirt set rules out trousers; items not
// yet earned are never chosen. Groups that no pick names (the backdrops) keep what is worn. Every item goes
// on or off through the controller's tap path, and the whole change is one dressing step.
class OutfitRandomizer : public Component {
    COMPONENT_TYPE(OutfitRandomizer)
public:
    struct Pick {
        std::vector<Ref<EquippableItemGroup>> groups;
        float chance = 1;
        static const StructInfo& Struct();
    };

    Ref<GameDressUp> dressUp;
    std::vector<Pick> picks;

    void BtnRandomize();
    // The items one randomize would put on the doll on display, drawing from the game's random numbers.
    std::vector<EquippableItem*> ChooseOutfit() const;
};
