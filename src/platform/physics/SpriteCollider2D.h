#pragma once
#include "platform/physics/Collider2D.h"

// The shape of the sprite drawn by the SpriteRenderer on the same object: its rectangle, and with
// `alphaTest` only its visible pixels, so a tap on the transparent corner of a hat goes to what lies below.
class SpriteCollider2D : public Collider2D {
    COMPONENT_TYPE(SpriteCollider2D)
public:
    bool alphaTest = true;
    int alphaThreshold = 16;  // 0..255: pixels with less alpha don't count

    bool OverlapPoint(Vec2 world) const override;
};
