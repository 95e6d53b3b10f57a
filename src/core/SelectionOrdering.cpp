/*
 * On each fixed step, measures how far every set entry is from the centre and rewrites the sibling
 * order from farthest to nearest. Nothing is kept between steps, and without a centre the order
 * stays as it is.
 */
#include "core/SelectionOrdering.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"

DEFINE_TYPE(SelectionOrdering, TypeBuilder<SelectionOrdering>("SelectionOrdering")
                                   .Base<Component>()
                                   .Field("dolls", &SelectionOrdering::dolls)
                                   .Field("center", &SelectionOrdering::center))

namespace {
float Distance(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

void SelectionOrdering::FixedUpdate() {
    Transform* c = center.Get();
    if (!c) return;
    Vec3 centre = c->Position();
    std::vector<std::pair<float, Transform*>> sorted;
    for (auto& d : dolls)
        if (Transform* t = d.Get()) sorted.emplace_back(Distance(t->Position(), centre), t);
    // Stable: entries at the same distance keep their list order, so they don't swap back and forth.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const int n = static_cast<int>(sorted.size());
    // Reads the sorted list from its far end: with n = 3, index 0 goes to sorted[2], the farthest,
    // and index 2 to sorted[0], the nearest.
    for (int i = 0; i < n; ++i)
        if (SceneObject* o = sorted[static_cast<size_t>(n - 1 - i)].second->Owner()) o->SetSiblingIndex(i);
}
