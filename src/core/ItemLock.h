#pragma once
#include "platform/core/Component.h"

class EquippableItem;

// What the dress-up controller asks of an item marked inProgres: whether the player has yet to earn it. The
// items-for-stars bar answers; the controller's designer field names the one of its scene.
class ItemLock : public Component {
    COMPONENT_TYPE(ItemLock)
public:
    virtual bool IsLocked(EquippableItem* item) const = 0;
};
