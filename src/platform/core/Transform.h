#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Position, rotation (degrees about z) and scale relative to the parent object.
class Transform : public Component {
    COMPONENT_TYPE(Transform)
public:
    Vec3 localPosition;
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};

    Transform* Parent() const;
    // Local to world (for UI objects: local to canvas units).
    virtual Affine2 LocalToWorld() const;
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    Vec2 LossyScale() const;
    virtual Affine2 LocalMatrix() const;
};

// A UI rectangle laid out against its parent's rectangle.
class RectTransform : public Transform {
    COMPONENT_TYPE(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // The rectangle in this object's own frame (origin at the pivot), canvas units.
    Rect LocalRect() const;
    Vec2 Size() const;
    Affine2 LocalMatrix() const override;
    // Corners mapped to canvas units.
    Rect CanvasRect() const;
    // A canvas root takes its rectangle from the screen instead of a parent.
    bool isCanvasRoot = false;
    Vec2 rootSize{360, 640};
};
