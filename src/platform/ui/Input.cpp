/*
 * Turns a queue of raw touch, mouse and key events into a steady picture of input for one frame.
 * The Queue functions just append to the running engine's InputState; nothing shows in the query
 * functions until BeginFrame applies the queue. BeginFrame first ages last frame's state, then
 * takes events from the front until one has to wait. Order in the queue is kept across frames, so
 * a held-back event also holds back those behind it.
 */
#include "platform/ui/Input.h"

#include <map>

#include "platform/core/Engine.h"

namespace {
using EventKind = InputState::EventKind;
using Event = InputState::Event;
InputState& S() { return Engine::Current().Inputs(); }
// The pointer goes into the touches vector, so it must not be kept across a push_back. Null when
// the finger has no touch.
Touch* FindTouch(int finger) {
    for (auto& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    // An index out of range gives a default Touch, whose phase is Began, so callers should check
    // touchCount() first.
    if (index < 0 || index >= touchCount()) return {};
    return S().touches[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mouseDown; }
bool Input::GetMouseButton(int button) { return button == 0 && S().mouseHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouseUp; }
Vec2 Input::mousePosition() { return S().mouse; }
bool Input::GetKeyDown(KeyCode key) {
    for (auto k : S().keys)
        if (k == key) return true;
    return false;
}
bool Input::ConsumeKeyDown(KeyCode key) {
    auto& keys = S().keys;
    // Erasing removes repeated presses of the same key too, so the change in size tells whether
    // there was one.
    const auto before = keys.size();
    std::erase(keys, key);
    return keys.size() != before;
}
bool Input::anyTouchOrClick() { return !S().touches.empty() || S().mouseDown; }

void Input::QueueTouchDown(int finger, Vec2 pos) { S().queue.push_back({EventKind::TouchDown, finger, pos}); }
void Input::QueueTouchMove(int finger, Vec2 pos) { S().queue.push_back({EventKind::TouchMove, finger, pos}); }
void Input::QueueTouchUp(int finger, Vec2 pos, bool canceled) {
    S().queue.push_back({canceled ? EventKind::TouchCancel : EventKind::TouchUp, finger, pos});
}
void Input::QueueMouseDown(Vec2 pos) { S().queue.push_back({EventKind::MouseDown, 0, pos}); }
void Input::QueueMouseUp(Vec2 pos) { S().queue.push_back({EventKind::MouseUp, 0, pos}); }
void Input::QueueMouseMove(Vec2 pos) { S().queue.push_back({EventKind::MouseMove, 0, pos}); }
void Input::QueueKey(KeyCode key) { S().queue.push_back({EventKind::Key, 0, {}, key}); }

KeyCode Input::KeyFromName(const std::string& name) {
    if (name == "Escape" || name == "Back") return KeyCode::Escape;
    if (name == "P" || name == "p") return KeyCode::P;
    if (name == "Space") return KeyCode::Space;
    if (name == "Return" || name == "Enter") return KeyCode::Return;
    return KeyCode::None;
}

void Input::BeginFrame() {
    auto& s = S();
    // Last frame's ended touches go; the rest become stationary until they move.
    std::vector<Touch> kept;
    for (auto& t : s.touches) {
        // Ended and canceled touches stay visible for the whole frame in which they ended and are
        // dropped here, at the start of the next.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        kept.push_back(t);
    }
    s.touches = std::move(kept);
    // mouseHeld is left alone: it lasts from the press to the release, while these two flags last
    // one frame.
    s.mouseDown = s.mouseUp = false;
    s.keys.clear();

    // Apply queued events; an event that would change a finger's (or the mouse's) phase a second time
    // this frame waits for the next frame, together with everything queued after it.
    std::map<int, bool> fingerChanged;
    bool mouseChanged = false;
    while (!s.queue.empty()) {
        // A copy, popped after the switch. A return inside the switch therefore leaves the event
        // at the front for the next frame. Down, move and up of one finger queued together give
        // Began with the move's delta in this frame, and Ended in the next.
        Event e = s.queue.front();
        switch (e.kind) {
        case EventKind::TouchDown: {
            if (fingerChanged[e.finger]) return;
            // A second down for a finger that is still held moves its touch and keeps the phase,
            // so there is one touch per finger.
            if (Touch* t = FindTouch(e.finger)) {
                t->deltaPosition = e.pos - t->position;
                t->position = e.pos;
            } else {
                s.touches.push_back({e.finger, e.pos, {}, TouchPhase::Began});
            }
            fingerChanged[e.finger] = true;
            break;
        }
        case EventKind::TouchMove: {
            Touch* t = FindTouch(e.finger);
            if (t) {
                // A move behind the finger's release waits a frame; by then the touch is gone and
                // the move is discarded.
                if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
                // Deltas add up, so several moves in one frame report the whole distance.
                t->deltaPosition = t->deltaPosition + (e.pos - t->position);
                t->position = e.pos;
                // A touch that began this frame stays Began although it moved, or readers would
                // miss the press.
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            }
            break;
        }
        case EventKind::TouchUp:
        case EventKind::TouchCancel: {
            if (fingerChanged[e.finger]) return;
            if (Touch* t = FindTouch(e.finger)) {
                t->deltaPosition = t->deltaPosition + (e.pos - t->position);
                t->position = e.pos;
                t->phase = e.kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            // Marked even when the finger had no touch, so a following down for it waits for the
            // next frame.
            fingerChanged[e.finger] = true;
            break;
        }
        case EventKind::MouseDown:
            if (mouseChanged) return;
            s.mouse = e.pos;
            s.mouseDown = true;
            s.mouseHeld = true;
            mouseChanged = true;
            break;
        case EventKind::MouseUp:
            if (mouseChanged) return;
            s.mouse = e.pos;
            s.mouseUp = true;
            s.mouseHeld = false;
            mouseChanged = true;
            break;
        // Moves and keys have no limit per frame.
        case EventKind::MouseMove: s.mouse = e.pos; break;
        case EventKind::Key: s.keys.push_back(e.key); break;
        }
        s.queue.pop_front();
    }
}
