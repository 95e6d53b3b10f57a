/*
 * Answers point queries by asking each enabled collider on the active objects in turn; with no
 * engine running the list is empty, so the single query gives nullptr.
 */
#include "platform/Physics2D.h"

#include "platform/Collider2D.h"
#include "platform/Engine.h"

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
    std::vector<Collider2D*> out;
    if (!Engine::HasCurrent()) return out;
    Engine::Current().ForEachObject([&](SceneObject* o) {
        if (!o->ActiveInHierarchy()) return;
        for (auto* c : o->GetComponents<Collider2D>())
            if (c->Enabled() && c->OverlapPoint(world)) out.push_back(c);
    });
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
    auto all = OverlapPointAll(world);
    return all.empty() ? nullptr : all.front();
}
