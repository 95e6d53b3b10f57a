/*
 * Scrolls a content rectangle inside a view by dragging, by momentum and by code. All measuring
 * happens in the view's local frame: ViewBounds and ContentBounds give the boxes, CalculateOffset
 * tells how far the content must go back, and MoveContent turns a view-frame step into the
 * content's anchored position. A drag places the content directly, and Update then derives a
 * velocity from its movement. Once the drag ends, Update spends that velocity or pulls the content
 * back to the edge. NotifyIfMoved closes each update by comparing with the last recorded position,
 * which the velocity step needs as well.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/scene/Bindings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayout.h"

template <>
const EnumInfo& EnumOf<ScrollMovement>() {
    static EnumInfo e{"ScrollMovement", {{"Clamped", 0}, {"Elastic", 1}}};
    return e;
}

DEFINE_TYPE(ScrollView, TypeBuilder<ScrollView>("ScrollView")
                            .Base<Component>()
                            .Field("content", &ScrollView::content)
                            .Field("horizontal", &ScrollView::horizontal)
                            .Field("vertical", &ScrollView::vertical)
                            .Field("movementType", &ScrollView::movementType)
                            .Field("elasticity", &ScrollView::elasticity)
                            .Field("inertia", &ScrollView::inertia)
                            .Field("decelerationRate", &ScrollView::decelerationRate, CanBeZero)
                            .Field("onValueChanged", &ScrollView::onValueChanged, CanBeEmpty)
                            .Method("SetHorizontalNormalizedPosition", &ScrollView::SetHorizontalNormalizedPosition)
                            .Method("SetVerticalNormalizedPosition", &ScrollView::SetVerticalNormalizedPosition)
                            .Method("StopMovement", &ScrollView::StopMovement))

namespace {
constexpr float kEpsilon = 0.001f;

// Lets the horizontal and vertical code share one loop: axis 0 is x, any other is y. This overload
// returns a reference, so it can be assigned to.
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an over-stretched content shows: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows towards viewSize without reaching it and keeps the sign. In a view of 100, a pull of
    // 100 shows as 1 - 1 / 1.55, about 35, and a pull of 1000 as about 85.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual game-programming formula).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Both sides compare directions, so this catches passing the target from below and from above.
    // Landing on it stops the motion.
    if ((target - current > 0) == (out > target)) {  // overshot
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
}  // namespace

RectTransform* ScrollView::View() const { return Owner() ? Owner()->GetRectTransform() : nullptr; }

ScrollView::Box ScrollView::ViewBounds() const {
    RectTransform* v = View();
    if (!v) return {};
    Rect r = v->LocalRect();
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollView::Box ScrollView::ContentBounds(bool stretched) const {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    if (!v || !c) return {};
    // Content frame to world, then world into the view's frame. All four corners are taken because
    // a rotation or a negative scale can change which one is lowest.
    Affine2 m = v->LocalToWorld().Inverse() * c->LocalToWorld();
    Rect r = c->LocalRect();
    Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h})};
    Box b{corners[0], corners[0]};
    for (auto& p : corners) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Drag and velocity code asks for the unstretched box, whose min is the content's real
    // position.
    if (!stretched) return b;
    Box view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Axis(view.Size(), axis) - Axis(b.Size(), axis);
        if (excess <= 0) continue;
        // A box smaller than the view is widened to the view's size, split by the pivot. Content
        // of 60 in a view of 100 has an excess of 40: pivot 0 adds it all at the high side, pivot
        // 0.5 adds 20 at each.
        float pivot = Axis(c->pivot, axis);
        Axis(b.min, axis) -= excess * pivot;
        Axis(b.max, axis) += excess * (1 - pivot);
    }
    return b;
}

// Returns the correction that brings the content back over the view after a move by `delta`, zero
// where it already covers it. With the view at 0..100 and content at 0..300, a delta of 20 opens a
// gap at the low edge and gives -20; a delta of -250 puts the high edge at 50 and gives +50.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    Box view = ViewBounds();
    Box c = ContentBounds();
    bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        float minOffset = Axis(view.min, axis) - (Axis(c.min, axis) + Axis(delta, axis));
        float maxOffset = Axis(view.max, axis) - (Axis(c.max, axis) + Axis(delta, axis));
        // The tolerance keeps rounding in the matrices from counting as a gap, which would keep
        // the spring working at rest.
        if (minOffset < -kEpsilon) Axis(offset, axis) = minOffset;
        else if (maxOffset > kEpsilon) Axis(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollView::MoveContent(Vec2 viewDelta, bool anyAxis) {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    if (!v || !c) return;
    if (!horizontal && !anyAxis) viewDelta.x = 0;
    if (!vertical && !anyAxis) viewDelta.y = 0;
    if (viewDelta.x == 0 && viewDelta.y == 0) return;
    // The anchored position lives in the content's parent frame.
    Affine2 parentToView = v->LocalToWorld().Inverse();
    if (SceneObject* p = c->Owner()->Parent()) parentToView = parentToView * p->GetTransform().LocalToWorld();
    Affine2 linear = parentToView;
    // A step is a direction, not a point, so the translation must go. If the parent is drawn at
    // twice the view's scale, a step of 10 in the view becomes 5 here.
    linear.tx = linear.ty = 0;
    Vec2 d = linear.Inverse().Apply(viewDelta);
    c->anchoredPosition = c->anchoredPosition + d;
}

bool ScrollView::ScreenToView(Vec2 screen, Vec2& out) const {
    RectTransform* v = View();
    Canvas* canvas = Canvas::Of(*this);
    // Without a view or a canvas `out` is left unset, so callers must test the result.
    if (!v || !canvas) return false;
    out = v->LocalToWorld().Inverse().Apply(canvas->ScreenToCanvas(screen));
    return true;
}

void ScrollView::RelayoutContent() const {
    // The content's own row must be in place before its size is read.
    if (RectTransform* c = content.Get())
        if (auto* layout = c->Owner()->GetComponent<HorizontalLayout>(); layout && layout->IsActiveAndEnabled()) layout->Relayout();
}

float ScrollView::Normalized(int axis) const {
    Box view = ViewBounds();
    Box c = ContentBounds();
    float hidden = Axis(c.Size(), axis) - Axis(view.Size(), axis);
    // Nothing is hidden, so there is no range to divide by: the answer is 1 when the content's low
    // edge lies below the view's, otherwise 0.
    if (hidden <= kEpsilon) return Axis(view.min, axis) > Axis(c.min, axis) + kEpsilon ? 1.0f : 0.0f;
    // 0 means the low edges meet, 1 the high edges. Content of 300 in a view of 100 hides 200;
    // with its low edge at -50 the result is 0.25.
    return (Axis(view.min, axis) - Axis(c.min, axis)) / hidden;
}

void ScrollView::SetNormalized(int axis, float value) {
    if (!content) return;
    RelayoutContent();
    // Must come before the clamp, which would turn an infinity into an end position and cannot
    // order a NaN.
    if (!std::isfinite(value)) {
        Log::Error("ScrollView '" + Name() + "': a normalised position must be a number");
        return;
    }
    value = std::clamp(value, 0.0f, 1.0f);
    Box view = ViewBounds();
    Box c = ContentBounds();
    float hidden = Axis(c.Size(), axis) - Axis(view.Size(), axis);
    // The reverse of Normalized: 0.25 of 200 hidden puts the low edge 50 below the view's.
    float wantMin = Axis(view.min, axis) - value * hidden;
    float move = wantMin - Axis(c.min, axis);
    if (std::fabs(move) <= 0.01f) return;
    Vec2 d;
    Axis(d, axis) = move;
    // Even an axis the player can't drag can be placed by code.
    MoveContent(d, true);
    // Otherwise leftover momentum would carry the content away from the place just set.
    Axis(velocity, axis) = 0;
}

float ScrollView::HorizontalNormalizedPosition() const { return Normalized(0); }
float ScrollView::VerticalNormalizedPosition() const { return Normalized(1); }
void ScrollView::SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
void ScrollView::SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
void ScrollView::SetNormalizedPosition(Vec2 v) {
    SetNormalized(0, v.x);
    SetNormalized(1, v.y);
}

int ScrollView::AddListener(std::function<void(Vec2)> fn) {
    rt_.listeners.emplace_back(rt_.nextListener, std::move(fn));
    // Ids count up and are not handed out again after a removal, so an old id can't remove a newer
    // listener.
    return rt_.nextListener++;
}

void ScrollView::RemoveListener(int id) {
    rt_.listeners.erase(std::remove_if(rt_.listeners.begin(), rt_.listeners.end(), [id](auto& l) { return l.first == id; }),
                        rt_.listeners.end());
}

void ScrollView::OnEnable() {
    // The content may have been moved while disabled. Forgetting the last position makes the next
    // update record the new one without calling listeners or reading the jump as speed.
    rt_.havePrev = false;
    RelayoutContent();
}

void ScrollView::OnDisable() {
    // A drag cut short here needs no end event; a dragging flag left set would refuse the next
    // drag.
    rt_.dragging = false;
    velocity = {};
}

void ScrollView::OnBeginDrag(PointerEventData& e) {
    // The first pointer keeps the drag; a second finger is ignored until it ends.
    if (rt_.dragging || !content || !IsActiveAndEnabled()) return;
    Vec2 start;
    if (!ScreenToView(e.pressPosition, start)) return;
    // Before contentStart is measured, as a new row width could shift the content's low edge.
    RelayoutContent();
    rt_.dragging = true;
    rt_.dragPointer = e.pointerId;
    velocity = {};
    // From the press, not from where the threshold was crossed: the grabbed point stays under the finger.
    rt_.pointerStart = start;
    rt_.contentStart = ContentBounds(false).min;
    // Applies the distance already covered between the press and this event.
    OnDrag(e);
}

void ScrollView::OnDrag(PointerEventData& e) {
    if (!rt_.dragging || e.pointerId != rt_.dragPointer || !content) return;
    Vec2 now;
    if (!ScreenToView(e.position, now)) return;
    Vec2 pointerDelta = now - rt_.pointerStart;
    Vec2 current = ContentBounds(false).min;
    // Worked out from the start of the drag rather than added up per event, so errors don't gather
    // and the content follows the finger back exactly.
    Vec2 position = rt_.contentStart + pointerDelta;
    Vec2 offset = CalculateOffset(position - current);
    // Now exactly at the edge if the finger went past it, which is the final answer for Clamped.
    position = position + offset;
    if (movementType == ScrollMovement::Elastic) {
        Box view = ViewBounds();
        // The offset points back inside, so subtracting puts part of the pull back. Pulled 100
        // past the edge of a view of 100, offset is -100 and the content shows about 35 beyond the
        // edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.Size().y);
    }
    MoveContent(position - current);
}

void ScrollView::OnEndDrag(PointerEventData& e) {
    // The velocity is kept: Update uses it for the momentum after release.
    if (e.pointerId == rt_.dragPointer) rt_.dragging = false;
}

void ScrollView::Update() {
    if (!content) return;
    RelayoutContent();
    // Unscaled time keeps scrolling alive while the game's time is slowed or stopped.
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (dt > 0) {
        if (!rt_.dragging && (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0)) {
            Vec2 move;
            for (int axis = 0; axis < 2; ++axis) {
                float& v = Axis(velocity, axis);
                if (movementType == ScrollMovement::Elastic && Axis(offset, axis) != 0) {
                    // Springs from 0 to the offset, so the result is this frame's step rather than
                    // a position. The velocity carries over, so a fast throw runs on a little
                    // before it turns back.
                    Axis(move, axis) = SmoothDamp(0, Axis(offset, axis), v, elasticity, dt);
                    if (std::fabs(v) < 1) v = 0;
                } else if (inertia) {
                    // decelerationRate is the share of speed left after one second, whatever the
                    // frame rate: at 0.25, a speed of 1000 is 500 after half a second.
                    v *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                    // The decay alone would never reach zero; below one unit per second the
                    // content stops.
                    if (std::fabs(v) < 1) v = 0;
                    Axis(move, axis) = v * dt;
                } else {
                    v = 0;
                }
            }
            if (movementType == ScrollMovement::Clamped) {
                // Measured with the step included, so the content ends on the edge in the same
                // frame. This also brings back content left outside when the step itself is zero.
                Vec2 fix = CalculateOffset(move);
                // Against the edge the remaining speed has nowhere to go.
                if (fix.x != 0) velocity.x = 0;
                if (fix.y != 0) velocity.y = 0;
                move = move + fix;
            }
            if (!horizontal) velocity.x = 0;
            if (!vertical) velocity.y = 0;
            MoveContent(move);
        }
        if (rt_.dragging && inertia) {
            Vec2 now = ContentBounds(false).min;
            if (rt_.havePrev) {
                Vec2 fresh = (now - rt_.prevPosition) * (1 / dt);
                // Blends towards the measured speed to smooth out uneven drag events: about a
                // sixth per frame at 60 frames per second, and all of it from 0.1 s upwards.
                float k = std::min(1.0f, dt * 10);
                velocity = velocity + (fresh - velocity) * k;
            }
        }
    }
    // Must stay last: it overwrites prevPosition, which the speed measurement above compares
    // against. It runs with a zero dt too, so moves made by code are still reported.
    NotifyIfMoved();
}

void ScrollView::NotifyIfMoved() {
    Vec2 now = ContentBounds(false).min;
    Vec2 viewSize = ViewBounds().Size();
    // A resized view counts as a move because the normalised position depends on its size.
    bool moved = !rt_.havePrev || now.x != rt_.prevPosition.x || now.y != rt_.prevPosition.y || viewSize.x != rt_.prevViewSize.x ||
                 viewSize.y != rt_.prevViewSize.y;
    bool first = !rt_.havePrev;
    rt_.prevPosition = now;
    rt_.prevViewSize = viewSize;
    rt_.havePrev = true;
    // The first call after enabling has nothing to compare with and just records.
    if (!moved || first) return;
    // Copies, because a callback may add or remove listeners while the loops run. One removed by
    // an earlier callback is still called this time.
    auto bindings = onValueChanged;
    auto listeners = rt_.listeners;
    for (auto& b : bindings) {
        std::string error;
        if (!InvokeBinding(b, error)) Log::Error("ScrollView '" + Name() + "': " + error);
    }
    // Read after the bindings have run, so listeners get the position those may have changed.
    Vec2 n = NormalizedPosition();
    for (auto& [id, fn] : listeners) fn(n);
}
