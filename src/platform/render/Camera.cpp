/*
 * Picks the main camera and converts between world units and pixels. Both conversions rest on
 * PixelSize and PixelsPerUnit, so they follow the target texture when there is one and the screen
 * otherwise. They undo each other in x and y only: depth is dropped, and the camera's rotation
 * plays no part.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/RenderBackend.h"

DEFINE_TYPE(Camera, TypeBuilder<Camera>("Camera")
                        .Base<Component>()
                        .Field("orthographicSize", &Camera::orthographicSize)
                        .Field("backgroundColor", &Camera::backgroundColor)
                        .Field("clearColor", &Camera::clearColor)
                        .Field("depth", &Camera::depth, CanBeNegative))

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& e = Engine::Current();
    // A tagged camera wins even when it draws into a texture; the fallback search below passes
    // such cameras over.
    if (SceneObject* o = e.FindWithTag("MainCamera"))
        if (auto* c = o->GetComponent<Camera>(); c && c->IsActiveAndEnabled()) return c;
    Camera* found = nullptr;
    e.ForEachObject([&](SceneObject* o) {
        // Once a camera is found the remaining callbacks do nothing, so the first match in walk
        // order stays.
        if (found || !o->ActiveInHierarchy()) return;
        if (auto* c = o->GetComponent<Camera>(); c && c->Enabled() && !c->targetTexture) found = c;
    });
    return found;
}

Vec2 Camera::PixelSize() const {
    if (targetTexture) return {static_cast<float>(targetTexture->width), static_cast<float>(targetTexture->height)};
    return Engine::HasCurrent() ? Engine::Current().ScreenSize() : Vec2{540, 960};
}

float Camera::PixelsPerUnit() const {
    // The floor keeps a zero or negative size from causing a division by zero or a flipped
    // picture.
    float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    // A height of 960 pixels and a size of 5 give 96 pixels per unit.
    return PixelSize().y / (2 * size);
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 px = PixelSize();
    Vec3 c = GetTransform().Position();
    float ppu = PixelsPerUnit();
    // The camera's position lands in the middle: at 540 pixels wide and 96 per unit, a point one
    // unit to its right gets x = 366.
    return {(world.x - c.x) * ppu + px.x / 2, (world.y - c.y) * ppu + px.y / 2};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec2 px = PixelSize();
    Vec3 c = GetTransform().Position();
    float ppu = PixelsPerUnit();
    return {(screen.x - px.x / 2) / ppu + c.x, (screen.y - px.y / 2) / ppu + c.y, 0};
}
