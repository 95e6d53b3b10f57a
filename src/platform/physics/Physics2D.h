#pragma once
#include <vector>

#include "platform/core/Math.h"

class Collider2D;
class SpriteRenderer;

// Point queries over the 2D colliders of the running scenes.
class Physics2D {
public:
    // Every enabled collider on an active object that contains the world point, in scene order (the active
    // scene's hierarchy, then the objects that survive scene loads).
    static std::vector<Collider2D*> OverlapPointAll(Vec2 world);
    // The first of those, or nullptr.
    static Collider2D* OverlapPoint(Vec2 world);
    // Among the colliders, the sprite renderer on a collider's object with the highest sorting order: what a
    // finger touches first. On a tie the first one found wins; nullptr when none of the objects draws.
    static SpriteRenderer* FrontmostSprite(const std::vector<Collider2D*>& colliders);
};
