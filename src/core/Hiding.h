#pragma once
#include "platform/core/Component.h"

// Marks an item template that hides the doll parts whose Hidden lists one of its slots (a hat over the hair).
class Hiding : public Component {
    COMPONENT_TYPE(Hiding)
};
