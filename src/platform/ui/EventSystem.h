#pragma once
// Pointer events for the UI: the topmost raycast target under a pointer receives down / up / click, and a
// pointer that moves further than the drag threshold becomes a drag for the nearest drag handler. The pointers
// and the threshold belong to the running engine.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Graphic;
class SceneObject;
class Component;

struct PointerEventData {
    int pointerId = -1;  // finger id, or -1 for the mouse
    Vec2 position;  // screen pixels, origin bottom-left
    Vec2 pressPosition;
    Vec2 delta;
    bool dragging = false;
};

// Mixed into components that react to pointers.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    // Drag handlers return true here.
    virtual bool HandlesDrag() const { return false; }
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;
    // The running engine's, in screen pixels.
    static float& pixelDragThreshold();

    // The topmost raycast target under a screen point, or nullptr.
    static Graphic* Raycast(Vec2 screen);
    // The same, passing over the graphics of `ignore` and its descendants (a pointer drawn over the control it
    // points at asks what a press there would reach without it).
    static Graphic* Raycast(Vec2 screen, const SceneObject* ignore);
    // Whether the pointer (finger id, or -1 for the mouse) is currently over a UI raycast target.
    static bool IsPointerOverUI(int pointerId = -1);
    // Runs once per frame in the input phase.
    static void Process();
    static void Reset();
    static void Install();  // hooks Process into the current engine's input phase
};
