#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RectTransform;

// A screen-space UI root. Its rectangle is the screen in canvas units: the reference resolution scaled
// so that it fits the screen.
class Canvas : public Component {
    COMPONENT_TYPE(Canvas)
public:
    Vec2 referenceResolution{360, 640};
    int sortingOrder = 0;

    void Awake() override;
    float ScaleFactor() const;
    // Refreshes the root rectangle from the screen size.
    void UpdateRoot();
    // Canvas units (origin bottom-left) to screen pixels (origin bottom-left).
    Vec2 CanvasToScreen(Vec2 p) const { return p * ScaleFactor(); }
    Vec2 ScreenToCanvas(Vec2 p) const { return p * (1.0f / ScaleFactor()); }
    static Canvas* Of(const Component& c);  // the canvas a UI component belongs to
    // The part of a UI object the player can see, in canvas units: its rectangle cut to the screen and to every
    // clipping mask above it (a card half scrolled out of its list). Empty (zero width or height) when none of
    // it is in view or it is no UI object.
    static Rect VisiblePart(const SceneObject& o);
};

// Base of drawn UI elements. Raycast targets are what pointer events hit.
class Graphic : public Component {
    COMPONENT_TYPE(Graphic)
public:
    Color color;
    bool raycastTarget = true;
    // The smallest area, in canvas units, that a press on this target hits: a small picture keeps its size
    // while the hit rectangle grows around its centre to a comfortable touch size. 0 keeps the picture's own.
    Vec2 minHitSize{0, 0};

    // Screen rectangle in pixels, origin bottom-left.
    Rect ScreenRect() const;
    // The screen rectangle that presses hit: ScreenRect grown to minHitSize.
    Rect HitRect() const;
    bool ContainsScreenPoint(Vec2 p) const;
    // The product of the opacity of the enclosing opacity groups.
    float InheritedAlpha() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};
