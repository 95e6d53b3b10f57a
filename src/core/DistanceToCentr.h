#pragma once
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

// An entry of the couple-selection carousel: full size and lowered near the centre marker, smaller and
// higher further away.
class DistanceToCentr : public Component {
    COMPONENT_TYPE(DistanceToCentr)
public:
    Ref<Transform> centr;
    float dist = 0;
    static constexpr float maxDist = 32;
    static constexpr float maxPos = 32;

    void Start() override;
    void Update() override;

private:
    int m_IndexNumber = 0;
};
