#pragma once
#include "platform/core/Component.h"

// Slides the air map's background strip to the left, half a unit a frame, until its offset drops below 0;
// the player can't scroll it sideways.
class MoveBgAirplane : public Component {
    COMPONENT_TYPE(MoveBgAirplane)
public:
    float pos_x = 0;

    void Update() override;
};
