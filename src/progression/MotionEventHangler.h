#pragma once
#include "platform/core/Component.h"

class ItemForStars;

// On the items-for-stars bar's animated object: relays the bar animation's events to the bar's controller,
// which lives on an object that stays active while the rate panel comes and goes.
class MotionEventHangler : public Component {
    COMPONENT_TYPE(MotionEventHangler)
public:
    Ref<ItemForStars> itemForStars;

    // One star onto the bar.
    void OnAnimationEvent();
    // The bar animation has played through.
    void OnAnimationEnd();
};
