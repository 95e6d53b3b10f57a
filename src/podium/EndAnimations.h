#pragma once
#include "platform/core/Component.h"

// Called by an animation at its end: opens the podium hall.
class EndAnimations : public Component {
    COMPONENT_TYPE(EndAnimations)
public:
    void OPENSCENEPODIUM();
};
