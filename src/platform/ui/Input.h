#pragma once
// Touches, the left mouse button and keys, as seen by the game during one frame. Positions are screen
// pixels with the origin at the bottom-left corner (y up), like the world. The window backend and the
// automation script queue events; the frame loop applies them at the start of each frame, at most one
// phase change per finger per frame, so a press and a release are never seen in the same frame.
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None, Escape, P, Space, Return };

// One engine's input (Engine::Inputs()): what the frame sees, and the events waiting for a later frame.
struct InputState {
    enum class EventKind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove, Key };
    struct Event {
        EventKind kind;
        int finger = 0;
        Vec2 pos;
        KeyCode key = KeyCode::None;
    };
    std::deque<Event> queue;
    std::vector<Touch> touches;
    Vec2 mouse;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    std::vector<KeyCode> keys;
};

// The running engine's input.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static bool GetKeyDown(KeyCode key);
    // Takes a key press of this frame away from later readers (the back key, once a dialog has closed on it);
    // true when there was one.
    static bool ConsumeKeyDown(KeyCode key);
    static bool anyTouchOrClick();

    // ---- feeding (backend, script)
    static void QueueTouchDown(int finger, Vec2 pos);
    static void QueueTouchMove(int finger, Vec2 pos);
    static void QueueTouchUp(int finger, Vec2 pos, bool canceled = false);
    static void QueueMouseDown(Vec2 pos);
    static void QueueMouseUp(Vec2 pos);
    static void QueueMouseMove(Vec2 pos);
    static void QueueKey(KeyCode key);
    static KeyCode KeyFromName(const std::string& name);

    // The frame loop's input phase.
    static void BeginFrame();
};
