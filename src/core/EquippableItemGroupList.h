#pragma once
#include <memory>
#include <vector>

#include "core/CheckedBehaviour.h"
#include "core/EquippableItemGroup.h"
#include "platform/scene/Resources.h"

// The set of tabs offered for one doll.
class EquippableItemGroupList : public CheckedBehaviour {
    COMPONENT_TYPE(EquippableItemGroupList)
public:
    std::shared_ptr<Sprite> icon;
    std::vector<Ref<EquippableItemGroup>> groups;
};
