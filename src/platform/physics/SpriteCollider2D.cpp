/*
 * Leaves the hit test to the SpriteRenderer on the same object, handing it the alpha settings
 * along with the point.
 */
#include "platform/physics/SpriteCollider2D.h"

#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

DEFINE_TYPE(SpriteCollider2D, TypeBuilder<SpriteCollider2D>("SpriteCollider2D")
                                  .Base<Collider2D>()
                                  .Require<SpriteRenderer>()
                                  .Field("alphaTest", &SpriteCollider2D::alphaTest)
                                  .Field("alphaThreshold", &SpriteCollider2D::alphaThreshold, CanBeZero))

bool SpriteCollider2D::OverlapPoint(Vec2 world) const {
    // Looked up on each query, so no pointer to the renderer is kept; without one the collider
    // covers no point.
    auto* renderer = GetComponent<SpriteRenderer>();
    return renderer && renderer->ContainsWorldPoint(world, alphaTest, alphaThreshold);
}
