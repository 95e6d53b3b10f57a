#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/CheckedBehaviour.h"
#include "platform/core/SceneObject.h"

class Animator;
class TutorBrain;

// One step of the first-run tutorial, placed in the screen where the step happens. It registers with the
// driver on its first frame; when the driver starts it, it shows its objects (hand, highlight, fake button)
// and plays its animation once the animator's object is on screen. The kinds below decide how the step is
// done and report back with NextStep.
//
// A player who strays must never be stranded: while the step works, each of `needs` must stay on screen and
// the step's target must stay reachable (the kind decides what that means: its control scrolled out of view,
// the panel showing another group's items). When that is lost for a moment the driver goes back to the step
// named `backTo`, the one that leads back to it (the group that holds the item, the button that opens the
// screen), so following the hand from there always reaches the end.
class TutoPart : public CheckedBehaviour {
    COMPONENT_TYPE(TutoPart)
public:
    std::string myName = "none";
    std::vector<Ref<SceneObject>> myObjects;
    Ref<Animator> myAnimator;
    std::vector<Ref<SceneObject>> needs;
    std::string backTo;
    bool iWork = false;
    TutorBrain* brain = nullptr;

    virtual void DoAnimation();
    virtual void StartAction() {}

    void StartAnimPart();
    void EndAnimPart();
    void endAnimation();
    void SkipTutor();
    Sequence WaitEnable(std::function<void()> OnFinish);
    // Whether the step cannot be done from what is on screen now (a need gone, or its target out of reach).
    bool Stranded() const;

    void Start() override;
    void OnDestroy() override;

protected:
    // Enables the step's animator and raises its flag.
    void PlayStepAnimation();
    // Stops the step's own waits when it ends, so a step ended early never starts its animation later.
    virtual void StopStepSequences();
    // The kind's own test of its target: it is there but the player cannot reach it from here. Base: a hand
    // of the step (a TutorPointer among its objects) points at a control scrolled out of view or off the screen.
    virtual bool TargetAway() const;

private:
    Sequence Guard();
    SequenceId waitEnable_ = 0;
    SequenceId guard_ = 0;
};
