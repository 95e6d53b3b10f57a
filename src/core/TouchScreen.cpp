/*
 * Polls input once per Update and raises events to the subscribers. While there is a touch the
 * mouse is ignored; both paths share the start position, the last position and bIsDragging. A
 * press that stays within the tolerance can end as a tap, and one that leaves it becomes a drag
 * until release. Awake has to run before the first press, because it scales the tolerance.
 */
#include "core/TouchScreen.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"

DEFINE_TYPE(TouchScreen, TypeBuilder<TouchScreen>("TouchScreen")
                             .Base<CheckedBehaviour>()
                             .Field("tapTolerancePixels", &TouchScreen::tapTolerancePixels)
                             .Field("bIsDragging", &TouchScreen::bIsDragging, NotSaved)
                             .Field("rootUICanvas", &TouchScreen::rootUICanvas))

void TouchScreen::Awake() {
    if (Canvas* canvas = rootUICanvas.Get()) {
        // Scaled in place, so it must happen just once: 10 at a scale factor of 1.5 becomes 15,
        // and a second pass would make it 22.5.
        tapTolerancePixels *= canvas->ScaleFactor();
    } else {
        Log::Error("rootUICanvas is not set in " + PrintScriptLocation() + ": the tap tolerance stays unscaled");
    }
    // UI scroll views start dragging at the same distance as the doll's touches.
    EventSystem::pixelDragThreshold() = std::round(tapTolerancePixels);
}

bool TouchScreen::MovedTooFar(Vec3 pos) const {
    Vec3 d = pos - vTouchStart;
    // Compares squares to avoid a root. The limit itself still counts as a tap: at a tolerance of
    // 10, a move of (6, 8) gives 100 > 100, which is false.
    return d.x * d.x + d.y * d.y + d.z * d.z > tapTolerancePixels * tapTolerancePixels;
}

// Only the touch-down event depends on the UI. Positions and flag are reset either way, since
// later moves are measured from them.
void TouchScreen::Began(Vec3 pos, bool overUI) {
    vTouchStart = vTouchLastPos = pos;
    bIsDragging = false;
    if (!overUI) OnTouchDownEvent.Raise(pos);
}

void TouchScreen::Update() {
    if (Input::touchCount() > 0) {
        Touch touch = Input::GetTouch(0);
        Vec3 pos{touch.position.x, touch.position.y, 0};
        switch (touch.phase) {
        case TouchPhase::Began: Began(pos, IsPointOverUIObject(pos)); break;
        case TouchPhase::Moved:
            // The flag stays set until the touch ends or is cancelled, so a finger that returns to
            // its start doesn't become a tap again.
            if (!bIsDragging && MovedTooFar(pos)) bIsDragging = true;
            if (bIsDragging) OnDragEvent.Raise(pos - vTouchLastPos, pos);
            // Updated before the drag begins as well, so the first drag delta covers only the
            // latest move, not the whole way from the press.
            vTouchLastPos = pos;
            break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended: {
            bool overUI = IsPointOverUIObject(pos);
            if (!overUI) OnTouchUpEvent.Raise(pos);
            if (bIsDragging) {
                // Cleared before the last drag step is raised, so a subscriber that reads the flag
                // there sees false. Touch-up has already gone out by then.
                bIsDragging = false;
                OnDragEvent.Raise(pos - vTouchLastPos, pos);
            } else if (!overUI) {
                OnTapEvent.Raise(pos);
            }
            break;
        }
        case TouchPhase::Canceled:
            // A cancelled touch ends without a touch-up, a tap or a final drag step.
            bIsDragging = false;
            if (!IsPointOverUIObject(pos)) OnCanceledTapEvent.Raise();
            break;
        }
        return;
    }

    Vec2 m = Input::mousePosition();
    Vec3 pos{m.x, m.y, 0};
    if (Input::GetMouseButtonDown(0)) {
        Began(pos, IsPointerOverUIObject());
    } else if (Input::GetMouseButton(0)) {
        if (!bIsDragging && MovedTooFar(pos)) bIsDragging = true;
        // Returns before vTouchLastPos is updated, so with the mouse the first drag delta covers
        // the whole way from the press.
        if (!bIsDragging) return;
        OnDragEvent.Raise(pos - vTouchLastPos, pos);
        vTouchLastPos = pos;
    } else if (Input::GetMouseButtonUp(0)) {
        bool overUI = IsPointerOverUIObject();
        if (!overUI) OnTouchUpEvent.Raise(pos);
        if (!bIsDragging) {
            if (!overUI) OnTapEvent.Raise(pos);
        } else if (!overUI) {
            OnDragEvent.Raise(pos - vTouchLastPos, pos);
        }
        // Cleared after the events here, so subscribers to the mouse's final drag step still read
        // true.
        bIsDragging = false;
    }
}

// Any UI raycast target counts, whichever canvas it sits on: a popup on another canvas must shield the doll
// just as well.
bool TouchScreen::IsPointOverUIObject(Vec3 screenPosition) const { return EventSystem::Raycast(screenPosition.XY()) != nullptr; }

bool TouchScreen::IsPointerOverUIObject() const { return EventSystem::IsPointerOverUI(-1); }

// Keep the returned id: it is what the unsubscribe call of the same event takes.
int TouchScreen::SubscribeTouchDown(std::function<void(Vec3)> fn) { return OnTouchDownEvent.Subscribe(std::move(fn)); }
void TouchScreen::UnsubscribeTouchDown(int id) { OnTouchDownEvent.Unsubscribe(id); }

int TouchScreen::SubscribeDrag(std::function<void(Vec3, Vec3)> fn) { return OnDragEvent.Subscribe(std::move(fn)); }
void TouchScreen::UnsubscribeDrag(int id) { OnDragEvent.Unsubscribe(id); }

int TouchScreen::SubscribeTouchUp(std::function<void(Vec3)> fn) { return OnTouchUpEvent.Subscribe(std::move(fn)); }
void TouchScreen::UnsubscribeTouchUp(int id) { OnTouchUpEvent.Unsubscribe(id); }

int TouchScreen::SubscribeTap(std::function<void(Vec3)> fn) { return OnTapEvent.Subscribe(std::move(fn)); }
void TouchScreen::UnsubscribeTap(int id) { OnTapEvent.Unsubscribe(id); }

int TouchScreen::SubscribeCanceledTap(std::function<void()> fn) { return OnCanceledTapEvent.Subscribe(std::move(fn)); }
void TouchScreen::UnsubscribeCanceledTap(int id) { OnCanceledTapEvent.Unsubscribe(id); }
