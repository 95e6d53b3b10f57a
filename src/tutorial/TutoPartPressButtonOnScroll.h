#pragma once
#include "tutorial/TutoPart.h"

class Button;

// A press step whose real button is one of a panel's item buttons (made at run time): after a delay the
// fake button moves over the panel's child at `numberItem` and presses that child's button.
class TutoPartPressButtonOnScroll : public TutoPart {
    COMPONENT_TYPE(TutoPartPressButtonOnScroll)
public:
    Ref<Button> fakeButton;
    Ref<Button> originalButton;
    Ref<SceneObject> panellItems;
    int numberItem = 0;
    float waitTime = 0.5f;

    void DoAnimation() override;
    void PressFackeButton();

protected:
    void StopStepSequences() override;

private:
    Sequence Whait(float seconds);
    SequenceId whait_ = 0;
    bool placed_ = false;  // the fake button sits over the chosen item
};
