/*
 * Answers point queries by walking the current engine's objects afresh on every call; without an
 * engine the result is empty.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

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
    // Builds the full list even though only its first entry is used.
    auto all = OverlapPointAll(world);
    return all.empty() ? nullptr : all.front();
}

SpriteRenderer* Physics2D::FrontmostSprite(const std::vector<Collider2D*>& colliders) {
    SpriteRenderer* front = nullptr;
    for (Collider2D* c : colliders) {
        // Null entries, colliders without an owner and objects without a renderer are passed over.
        // Sorting orders 3, 5, 5 give the second collider's renderer.
        SpriteRenderer* sr = c && c->Owner() ? c->Owner()->GetComponent<SpriteRenderer>() : nullptr;
        // Strictly higher: on a tie the first one found stays in front.
        if (sr && (!front || sr->sortingOrder > front->sortingOrder)) front = sr;
    }
    return front;
}
