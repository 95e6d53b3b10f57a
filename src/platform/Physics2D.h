#pragma once
#include <vector>

#include "platform/Math.h"

class Collider2D;

// Point queries over the 2D colliders of the running scenes.
class Physics2D {
public:
    // Every enabled collider on an active object that contains the world point, in scene order (the active
    // scene's hierarchy, then the objects that survive scene loads).
    static std::vector<Collider2D*> OverlapPointAll(Vec2 world);
    // The first of those, or nullptr.
    static Collider2D* OverlapPoint(Vec2 world);
};
