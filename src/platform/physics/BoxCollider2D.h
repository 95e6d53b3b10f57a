#pragma once
#include "platform/physics/Collider2D.h"

// A rectangle in the object's own space (so it turns and scales with the object).
class BoxCollider2D : public Collider2D {
    COMPONENT_TYPE(BoxCollider2D)
public:
    Vec2 size{1, 1};
    Vec2 offset;  // of the centre, from the object's origin

    bool OverlapPoint(Vec2 world) const override;
};
