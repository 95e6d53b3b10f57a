/*
 * Tests a world point against the box by carrying the point into the object's own space, where the
 * box lies straight around its offset.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/core/SceneObject.h"

DEFINE_TYPE(BoxCollider2D, TypeBuilder<BoxCollider2D>("BoxCollider2D")
                               .Base<Collider2D>()
                               .Field("size", &BoxCollider2D::size)
                               .Field("offset", &BoxCollider2D::offset, CanBeNegative | CanBeZero))

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    if (!Owner()) return false;
    Vec2 local = GetTransform().LocalToWorld().Inverse().Apply(world) - offset;
    // Edges count as inside: a width of 1 accepts local.x from -0.5 to 0.5. A negative size acts
    // like its positive.
    return std::fabs(local.x) <= std::fabs(size.x) / 2 && std::fabs(local.y) <= std::fabs(size.y) / 2;
}
