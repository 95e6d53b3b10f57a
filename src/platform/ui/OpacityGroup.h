#pragma once
#include "platform/core/Component.h"

// Fades a whole UI subtree and can take it out of pointer events.
class OpacityGroup : public Component {
    COMPONENT_TYPE(OpacityGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
