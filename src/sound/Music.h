#pragma once
#include "platform/core/Component.h"

// The old sound toggle. Only the first three presses in its life change the switch.
class Music : public Component {
    COMPONENT_TYPE(Music)
public:
    bool on = true;
    int coun_bag = 0;

    void BtnSound();
};
