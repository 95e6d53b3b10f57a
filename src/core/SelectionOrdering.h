#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

// Draws the carousel entry nearest the centre last, so it lies on top of its neighbours.
class SelectionOrdering : public Component {
    COMPONENT_TYPE(SelectionOrdering)
public:
    std::vector<Ref<Transform>> dolls;
    Ref<Transform> center;

    void FixedUpdate() override;
};
