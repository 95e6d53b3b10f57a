#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/CheckedBehaviour.h"
#include "platform/SceneObject.h"

class Animator;
class TutorBrain;

// One step of the first-run tutorial, placed in the screen where the step happens. It registers with the
// driver on its first frame; when the driver starts it, it shows its objects (hand, highlight, fake button)
// and plays its animation once the animator's object is on screen. The kinds below decide how the step is
// done and report back with NextStep.
class TutoPart : public CheckedBehaviour {
    COMPONENT_TYPE(TutoPart)
public:
    std::string myName = "none";
    std::vector<Ref<SceneObject>> myObjects;
    Ref<Animator> myAnimator;
    bool iWork = false;
    TutorBrain* brain = nullptr;

    virtual void DoAnimation();
    virtual void StartAction() {}

    void StartAnimPart();
    void EndAnimPart();
    void endAnimation();
    void SkipTutor();
    Sequence WaitEnable(std::function<void()> OnFinish);

    void Start() override;
    void OnDestroy() override;

protected:
    // Enables the step's animator and raises its flag.
    void PlayStepAnimation();
    // Stops the step's own waits when it ends, so a step ended early never starts its animation later.
    virtual void StopStepSequences();

private:
    SequenceId waitEnable_ = 0;
};
