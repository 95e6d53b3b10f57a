#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/scene/Resources.h"

// Draws a sprite in the world, by sorting order and then hierarchy order.
class SpriteRenderer : public Component {
    COMPONENT_TYPE(SpriteRenderer)
public:
    std::shared_ptr<Sprite> sprite;
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    // Which size of its picture this renderer asks for (not saved, not copied with meaning).
    RasterPick rasterPick;

    // World-space bounds (axis aligned) of the drawn sprite; empty without a sprite.
    Rect WorldBounds() const;
    // Whether a world point lies on the sprite; with `alphaTest`, transparent pixels don't count.
    bool ContainsWorldPoint(Vec2 world, bool alphaTest, int alphaThreshold = 16) const;
};
