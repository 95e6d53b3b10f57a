/*
 * Turns presses and drags into a value between two limits and lays out the handle and fill from
 * it. A screen point becomes a share of the track, goes through SetNormalizedValue and ends in
 * Set, which limits the value, redraws and then tells bindings and listeners. The grip offset
 * taken at the press is kept in rt_ and subtracted on every drag step until the next accepted
 * press.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/Bindings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"

DEFINE_TYPE(Slider, TypeBuilder<Slider>("Slider")
                        .Base<Component>()
                        .Field("minValue", &Slider::minValue, CanBeNegative | CanBeZero)
                        .Field("maxValue", &Slider::maxValue, CanBeNegative | CanBeZero)
                        .Field("value", &Slider::value, CanBeNegative | CanBeZero)
                        .Field("wholeNumbers", &Slider::wholeNumbers)
                        .Field("interactable", &Slider::interactable)
                        .Field("fillRect", &Slider::fillRect, CanBeNull)
                        .Field("handleRect", &Slider::handleRect, CanBeNull)
                        .Field("onValueChanged", &Slider::onValueChanged, CanBeEmpty)
                        .Method("SetValue", &Slider::SetValue))

float Slider::Clamp(float v) const {
    // The limits may be given in reverse order; std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would let NaN through. Infinity of either sign also lands on the lower limit.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float old = value;
    value = Clamp(v);
    UpdateVisuals();
    // The comparison uses the limited and rounded value: with whole numbers on, a drag from 2.1 to
    // 2.4 stays at 2 and calls nobody.
    if (!notify || value == old) return;
    // Copies: a handler may rebind or destroy this slider.
    auto bindings = onValueChanged;
    auto listeners = rt_.listeners;
    for (auto& b : bindings) {
        Binding call = b;
        if (call.arg.IsNull()) call.arg = ::Value(static_cast<double>(value));
        std::string error;
        if (!InvokeBinding(call, error)) Log::Error("Slider '" + Name() + "': " + error);
    }
    // Read once after the bindings ran, so every listener gets the same number, including a change
    // made by a binding.
    float now = value;
    for (auto& [id, fn] : listeners) fn(now);
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero.
    if (maxValue == minValue) return 0;
    // Reversed limits work too: with 10 to 0 and a value of 7.5, -2.5 / -10 gives 0.25.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

int Slider::AddListener(std::function<void(float)> fn) {
    rt_.listeners.emplace_back(rt_.nextListener, std::move(fn));
    return rt_.nextListener++;
}

void Slider::RemoveListener(int id) {
    rt_.listeners.erase(std::remove_if(rt_.listeners.begin(), rt_.listeners.end(), [id](auto& l) { return l.first == id; }),
                        rt_.listeners.end());
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Image* img = fill->Owner()->GetComponent<Image>();
        // A filled image shows the share by its fill amount, so its anchors are left alone.
        if (img && img->type == ImageType::Filled) {
            img->fillAmount = n;
        } else {
            fill->anchorMin.x = 0;
            fill->anchorMax.x = n;
        }
    }
    if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = n;
}

RectTransform* Slider::TrackRect() const {
    // The area the handle slides in is its parent; without a handle, the fill's parent; else the slider.
    for (RectTransform* r : {handleRect.Get(), fillRect.Get()})
        if (r && r->Owner()->Parent())
            if (auto* p = r->Owner()->Parent()->GetRectTransform()) return p;
    return Owner() ? Owner()->GetRectTransform() : nullptr;
}

bool Slider::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // The walk starts at the slider's own object. One enabled group that isn't interactable blocks
    // it, however far up; a disabled group has no say.
    for (SceneObject* o = Owner(); o; o = o->Parent())
        for (auto* g : o->GetComponents<OpacityGroup>())
            if (g->Enabled() && !g->interactable) return false;
    return true;
}

float Slider::PointerToNormalized(Vec2 screen) const {
    RectTransform* track = TrackRect();
    Canvas* canvas = Canvas::Of(*this);
    if (!track || !canvas) return NormalizedValue();
    Vec2 canvasPoint = canvas->ScreenToCanvas(screen);
    Vec2 local = track->LocalToWorld().Inverse().Apply(canvasPoint);
    Rect r = track->LocalRect();
    // A track without width can't be divided by, so the current share is the answer.
    if (r.w <= 0) return NormalizedValue();
    // The left edge needn't be at 0: with x = -100, width 200 and a local point of 50 the share is
    // 0.75. The result may lie outside 0..1; SetNormalizedValue limits it.
    return (local.x - r.x) / r.w;
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    rt_.pressed = true;
    // An offset left from an earlier press would shift a drag that begins on the bare track.
    rt_.gripOffset = 0;
    if (RectTransform* handle = handleRect.Get()) {
        Canvas* canvas = Canvas::Of(*this);
        Rect hr = handle->CanvasRect();
        if (canvas && hr.Contains(canvas->ScreenToCanvas(e.position))) {
            // Pressed on the handle: the handle doesn't jump to the finger.
            rt_.gripOffset = PointerToNormalized(e.position) - NormalizedValue();
            return;
        }
    }
    SetNormalizedValue(PointerToNormalized(e.position));
}

void Slider::OnPointerUp(PointerEventData&) {
    // Presses refused by OnPointerDown raise no release. An accepted one does, even if the slider
    // was made non-interactable meanwhile.
    if (!rt_.pressed) return;
    // Still pressed while the listeners run: they see the release as the end of the player's input.
    rt_.released.Raise(value);
    rt_.pressed = false;
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    // With the handle at 0.5 and a press at 0.53 the offset is 0.03, so dragging to 0.63 sets 0.6.
    SetNormalizedValue(PointerToNormalized(e.position) - rt_.gripOffset);
}
