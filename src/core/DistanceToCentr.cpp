/*
 * Each frame, derives an entry's scale and height from its flat distance to the centre marker,
 * ignoring z.
 */
#include "core/DistanceToCentr.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"

DEFINE_TYPE(DistanceToCentr, TypeBuilder<DistanceToCentr>("DistanceToCentr")
                                 .Base<Component>()
                                 .Field("centr", &DistanceToCentr::centr)
                                 .Field("dist", &DistanceToCentr::dist))

void DistanceToCentr::Start() {
    m_IndexNumber = 2;
    if (Owner()) Owner()->SetSiblingIndex(m_IndexNumber);
}

void DistanceToCentr::Update() {
    Transform* c = centr.Get();
    if (!c) return;
    Vec3 a = c->Position(), b = GetTransform().Position();
    float dx = a.x - b.x, dy = a.y - b.y;
    dist = std::sqrt(dx * dx + dy * dy);
    // Within 32 units k is 1, giving scale 1 and y -110; at 64 it is 0.5, giving 0.9 and -95; far
    // away they near 0.8 and -80. Zero distance is handled apart to avoid dividing by it.
    float k = dist == 0 ? 1.0f : std::clamp(maxDist / dist, 0.0f, 1.0f);
    float s = 0.8f + 0.2f * k;
    float y = -80.0f - 30.0f * k;
    Transform& t = GetTransform();
    t.localScale = {s, s, 1};
    // A UI entry is placed by its anchored position; a world entry by its local position.
    if (auto* rt = dynamic_cast<RectTransform*>(&t)) rt->anchoredPosition.y = y;
    else t.localPosition.y = y;
}
