#pragma once
#include "tutorial/TutoPart.h"

// A step with no input that lasts as long as its animation: the clip's closing event calls EndAnimation.
class TutoPartShowAnimUntilEnd : public TutoPart {
    COMPONENT_TYPE(TutoPartShowAnimUntilEnd)
public:
    void EndAnimation();
};
