#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// A 2D shape on a world object that point queries (taps on the dress-up scene) test against.
class Collider2D : public Component {
    COMPONENT_TYPE(Collider2D)
public:
    // Whether the world point lies inside the shape. Says nothing about whether the collider is active:
    // Physics2D skips disabled colliders and inactive objects.
    virtual bool OverlapPoint(Vec2 world) const = 0;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
};
