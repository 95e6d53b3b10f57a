#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Texture;

// An orthographic camera. Screen points are pixels with the origin at the bottom-left corner.
class Camera : public Component {
    COMPONENT_TYPE(Camera)
public:
    float orthographicSize = 5;  // half the visible height, in world units
    Color backgroundColor{0.95f, 0.9f, 0.93f, 1};
    bool clearColor = true;
    int depth = 0;
    // When set, the camera draws into this texture instead of the screen (portraits).
    std::shared_ptr<Texture> targetTexture;

    static Camera* Main();
    // Size of what the camera draws into, in pixels.
    Vec2 PixelSize() const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    float PixelsPerUnit() const;
};
