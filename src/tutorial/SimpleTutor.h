#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class Animator;

// A self-contained animated tutorial for the very first visit: its animation plays over a blocker and ends
// itself (AnimEventEndOfTutor), marking the tutorial done.
class SimpleTutor : public Component {
    COMPONENT_TYPE(SimpleTutor)
public:
    Ref<SceneObject> areaForClick;
    Ref<SceneObject> blockingPlane;

    void Awake() override;
    void AnimEventEndOfTutor();

private:
    Animator* OwnAnimator() const;
};
