#pragma once
#include <vector>

#include "core/Slot.h"
#include "platform/core/Component.h"

// A doll part (or a worn copy) that disappears while a Hiding item holds one of hiding_slots.
// Answers to the nearest doll above it: a body part under the root, or worn hair under the head anchor.
class Hidden : public Component {
    COMPONENT_TYPE(Hidden)
public:
    std::vector<Slot> hiding_slots;

    void Process();
};
