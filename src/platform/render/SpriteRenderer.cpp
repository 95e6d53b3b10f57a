/*
 * Places a sprite's rectangle in the world through the object's transform and answers whether a
 * world point hits it. Both methods work in the sprite's local units with the pivot at the origin,
 * and without a sprite they give an empty rectangle and false.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/Resources.h"

DEFINE_TYPE(SpriteRenderer, TypeBuilder<SpriteRenderer>("SpriteRenderer")
                                .Base<Component>()
                                .Field("sprite", &SpriteRenderer::sprite, CanBeNull)
                                .Field("color", &SpriteRenderer::color)
                                .Field("sortingOrder", &SpriteRenderer::sortingOrder, CanBeNegative)
                                .Field("flipX", &SpriteRenderer::flipX)
                                .Field("flipY", &SpriteRenderer::flipY))

Rect SpriteRenderer::WorldBounds() const {
    if (!sprite) return {};
    Vec2 size = sprite->SizeUnits();
    return GetTransform().LocalToWorld().Bounds({-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y});
}

bool SpriteRenderer::ContainsWorldPoint(Vec2 world, bool alphaTest, int alphaThreshold) const {
    if (!sprite) return false;
    Vec2 size = sprite->SizeUnits();
    Vec2 local = GetTransform().LocalToWorld().Inverse().Apply(world);
    // Local units become 0 to 1 across the sprite: with a width of 2 and a pivot of 0.5, local x
    // 0.5 gives u 0.75, and flipX turns that into 0.25.
    float u = local.x / size.x + sprite->pivot.x;
    float v = local.y / size.y + sprite->pivot.y;
    if (flipX) u = 1 - u;
    if (flipY) v = 1 - v;
    if (u < 0 || u > 1 || v < 0 || v > 1) return false;
    if (!alphaTest) return true;
    // Touched before it was first drawn: its mask is made now.
    if (sprite->pixelsPending && Engine::HasCurrent()) Engine::Current().GetResources().Realise(*sprite);
    return sprite->AlphaAt(u, v) >= alphaThreshold;
}
