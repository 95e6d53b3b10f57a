#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

// Padding inside a layout's rectangle, canvas units.
struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Lines up the active children of a UI object from left to right, each at its own size, `spacing` apart
// inside the padding. Hidden children take no room. Children keep their anchors: only their anchored
// positions are written. Their scale is ignored, so a pulsing button doesn't push its neighbours.
class HorizontalLayout : public Component {
    COMPONENT_TYPE(HorizontalLayout)
public:
    float spacing = 0;
    LayoutPadding padding;
    // Where the row sits when it is narrower than the rectangle, and where each child sits vertically.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Grows or shrinks this object's width to the row (a scroll view's content).
    bool fitWidth = false;

    // Places the children now. Runs every frame after the timed sequences and before drawing; call it
    // directly after changing the children when their positions are needed in the same frame.
    void Relayout();
    // Width the row needs: padding, children and spacing.
    float PreferredWidth() const;

    void OnEnable() override { Relayout(); }
    void Update() override { Relayout(); }
    void Advance(float) override { Relayout(); }
};
