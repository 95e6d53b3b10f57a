#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/scene/Resources.h"

// Marks a variant object of an item; its icon goes on the variant's button.
class ChangedIcons : public Component {
    COMPONENT_TYPE(ChangedIcons)
public:
    std::shared_ptr<Sprite> colorSprite;
};
