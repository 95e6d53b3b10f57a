/*
 * Works out a sprite's world rectangle and whether a world point hits it, both from the object's
 * transform and the sprite's size and pivot. Without a sprite, the bounds are a default Rect and
 * no point hits.
 */
#include "platform/SpriteRenderer.h"

#include <algorithm>

#include "platform/SceneObject.h"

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
    Affine2 m = GetTransform().LocalToWorld();
    // The pivot is a fraction of the size: pivot.x 0.5 on a width of 2 gives x0 = -1.
    float x0 = -sprite->pivot.x * size.x, y0 = -sprite->pivot.y * size.y;
    // All four corners are transformed, since under rotation any of them can be the outermost.
    Vec2 c[4] = {m.Apply({x0, y0}), m.Apply({x0 + size.x, y0}), m.Apply({x0, y0 + size.y}), m.Apply({x0 + size.x, y0 + size.y})};
    float minx = c[0].x, maxx = c[0].x, miny = c[0].y, maxy = c[0].y;
    for (auto& p : c) {
        minx = std::min(minx, p.x);
        maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y);
        maxy = std::max(maxy, p.y);
    }
    return {minx, miny, maxx - minx, maxy - miny};
}

bool SpriteRenderer::ContainsWorldPoint(Vec2 world, bool alphaTest, int alphaThreshold) const {
    if (!sprite) return false;
    Vec2 size = sprite->SizeUnits();
    Vec2 local = GetTransform().LocalToWorld().Inverse().Apply(world);
    float u = local.x / size.x + sprite->pivot.x;
    float v = local.y / size.y + sprite->pivot.y;
    // A flip mirrors the sampled position, not the rectangle: u 0.2 reads the image at 0.8.
    if (flipX) u = 1 - u;
    if (flipY) v = 1 - v;
    if (u < 0 || u > 1 || v < 0 || v > 1) return false;
    return !alphaTest || sprite->AlphaAt(u, v) >= alphaThreshold;
}
