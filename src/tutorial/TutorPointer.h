#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sequence.h"

// The pointing hand of a tutorial step, with its ring, its caption and, on a press step, the see-through
// button laid over the real control. It shows only over a live target: one that is active, can be pressed, has
// a part in view, and that a press at the middle of that part would reach (no window over it). While it
// shows it sits on that part every frame, so it follows a list that scrolls or a control that moves; otherwise
// its pictures hide and it takes no press, so a tap there reaches whatever the player sees.
class TutorPointer : public Component {
    COMPONENT_TYPE(TutorPointer)
public:
    Ref<SceneObject> target;

    // Whether the hand shows, as of the last placement.
    bool Live() const { return shown_ == 1; }
    // The target is there (active) but none of it can be seen: scrolled out of its list or off the screen.
    bool TargetOutOfView() const;
    // Places the pointer on its target now and shows or hides it.
    void Follow();

    void Awake() override;
    void OnEnable() override;

private:
    Sequence FollowEveryFrame();
    bool TargetLive() const;
    void Show(bool on);
    int shown_ = -1;  // unknown until the first placement
    bool takesPresses_ = false;  // a fake button does; a hint hand lets presses through to the control
};
