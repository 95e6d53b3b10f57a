#pragma once
#include "platform/core/Component.h"

// Clips the drawing and the pointer hits of its descendants to its own rectangle (scroll views).
class RectMask : public Component {
    COMPONENT_TYPE(RectMask)
};
