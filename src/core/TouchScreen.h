#pragma once
#include <functional>

#include "core/CheckedBehaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/Math.h"

class Canvas;

// Turns the first touch (or the left mouse button when no finger is down) into touch-down, drag, touch-up,
// tap and cancelled-tap events. Touches that land on the UI raise nothing, so a press on a button never
// reaches the doll behind it.
class TouchScreen : public CheckedBehaviour {
    COMPONENT_TYPE(TouchScreen)
public:
    // Reference-layout pixels a touch may wander before it is a drag; scaled to screen pixels at creation.
    float tapTolerancePixels = 10;
    bool bIsDragging = false;
    Ref<Canvas> rootUICanvas;

    // Its own creation step: no automatic initialisation here, the dress-up controller's broadcast does that.
    void Awake() override;
    void Update() override;

    int SubscribeTouchDown(std::function<void(Vec3)> fn);
    void UnsubscribeTouchDown(int id);
    int SubscribeDrag(std::function<void(Vec3 delta, Vec3 pos)> fn);
    void UnsubscribeDrag(int id);
    int SubscribeTouchUp(std::function<void(Vec3)> fn);
    void UnsubscribeTouchUp(int id);
    int SubscribeTap(std::function<void(Vec3)> fn);
    void UnsubscribeTap(int id);
    int SubscribeCanceledTap(std::function<void()> fn);
    void UnsubscribeCanceledTap(int id);

    bool IsPointOverUIObject(Vec3 screenPosition) const;
    bool IsPointerOverUIObject() const;

private:
    bool MovedTooFar(Vec3 pos) const;
    void Began(Vec3 pos, bool overUI);

    Vec3 vTouchStart;
    Vec3 vTouchLastPos;
    EventList<Vec3> OnTouchDownEvent;
    EventList<Vec3, Vec3> OnDragEvent;
    EventList<Vec3> OnTouchUpEvent;
    EventList<Vec3> OnTapEvent;
    EventList<> OnCanceledTapEvent;
};
