#pragma once
#include <memory>
#include <vector>

#include "core/CheckedBehaviour.h"
#include "core/EquippableItem.h"
#include "platform/scene/Resources.h"

// One tab of the item panel. The object's name is the first half of every item id in the group.
class EquippableItemGroup : public CheckedBehaviour {
    COMPONENT_TYPE(EquippableItemGroup)
public:
    std::shared_ptr<Sprite> icon;
    std::shared_ptr<Sprite> bg;
    std::shared_ptr<Sprite> bgSelected;
    std::shared_ptr<Sprite> itemBg;
    std::shared_ptr<Sprite> itemBgEquipped;
    std::vector<Ref<EquippableItem>> items;
};
