/*
 * Maps between canvas units and screen pixels, and works out which rectangle of a UI object is
 * seen or can be pressed. The canvas derives one scale from the screen size and sizes its root
 * rectangle with it; graphics then multiply their canvas rectangles by that same scale to get
 * pixels.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectMask.h"

DEFINE_TYPE(Canvas, TypeBuilder<Canvas>("Canvas")
                        .Base<Component>()
                        .Field("referenceResolution", &Canvas::referenceResolution)
                        .Field("sortingOrder", &Canvas::sortingOrder, CanBeNegative))

void Canvas::Awake() { UpdateRoot(); }

// The smaller ratio wins, so the whole reference area fits. With 360x640 on a 1080x2400 screen the
// ratios are 3 and 3.75, giving 3; the root rectangle is then 360x800, the spare height going to
// the canvas.
float Canvas::ScaleFactor() const {
    Vec2 screen = Engine::HasCurrent() ? Engine::Current().ScreenSize() : Vec2{540, 960};
    float rx = referenceResolution.x > 0 ? referenceResolution.x : 360;
    float ry = referenceResolution.y > 0 ? referenceResolution.y : 640;
    return std::min(screen.x / rx, screen.y / ry);
}

void Canvas::UpdateRoot() {
    RectTransform* rt = Owner() ? Owner()->GetRectTransform() : nullptr;
    if (!rt) return;
    float s = ScaleFactor();
    Vec2 screen = Engine::HasCurrent() ? Engine::Current().ScreenSize() : Vec2{referenceResolution.x * s, referenceResolution.y * s};
    rt->isCanvasRoot = true;
    rt->rootSize = {screen.x / s, screen.y / s};
    rt->pivot = {0.5f, 0.5f};
}

Canvas* Canvas::Of(const Component& c) { return c.Owner() ? c.Owner()->GetComponentInParent<Canvas>() : nullptr; }

Rect Canvas::VisiblePart(const SceneObject& o) {
    RectTransform* rt = o.GetRectTransform();
    Canvas* canvas = o.GetComponentInParent<Canvas>();
    if (!rt || !canvas) return {};
    Rect seen = rt->CanvasRect();
    const float scale = canvas->ScaleFactor();
    const Vec2 screen = Engine::HasCurrent() ? Engine::Current().ScreenSize() : Vec2{};
    if (scale > 0 && screen.x > 0) seen = seen.Intersect({0, 0, screen.x / scale, screen.y / scale});
    // Starts at the parent, so a mask on the object itself does not cut its own rectangle.
    for (SceneObject* up = o.Parent(); up; up = up->Parent())
        if (auto* mask = up->GetComponent<RectMask>(); mask && mask->Enabled() && up->GetRectTransform())
            seen = seen.Intersect(up->GetRectTransform()->CanvasRect());
    return seen;
}

DEFINE_TYPE(Graphic, TypeBuilder<Graphic>("Graphic")
                         .Base<Component>()
                         .Field("color", &Graphic::color)
                         .Field("raycastTarget", &Graphic::raycastTarget)
                         .Field("minHitSize", &Graphic::minHitSize, CanBeZero))

Rect Graphic::ScreenRect() const {
    RectTransform* rt = Owner() ? Owner()->GetRectTransform() : nullptr;
    Canvas* canvas = Canvas::Of(*this);
    if (!rt || !canvas) return {};
    Rect r = rt->CanvasRect();
    float s = canvas->ScaleFactor();
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

Rect Graphic::HitRect() const {
    Rect r = ScreenRect();
    Canvas* canvas = Canvas::Of(*this);
    float s = canvas ? canvas->ScaleFactor() : 1;
    // Each axis grows separately, in pixels. At scale 2, a 20x60 pixel picture with a minimum of
    // 44x44 units gets an 88x88 hit area, its corner moving 34 left and 14 down to keep the
    // centre.
    float w = std::max(r.w, minHitSize.x * s), h = std::max(r.h, minHitSize.y * s);
    return {r.x - (w - r.w) / 2, r.y - (h - r.h) / 2, w, h};
}

bool Graphic::ContainsScreenPoint(Vec2 p) const { return HitRect().Contains(p); }
