#pragma once
#include "tutorial/TutoPart.h"

class Button;

// A step done by pressing a fake button laid over a real one: the press runs the real button's whole click
// action, then the tutorial moves on. A fake button with a TutorPointer follows the real one and shows only
// while it can be pressed.
class TutoPartPressButton : public TutoPart {
    COMPONENT_TYPE(TutoPartPressButton)
public:
    Ref<Button> fakeButton;
    Ref<Button> originalButton;
    SequenceId cor = 0;

    void StartAction() override;
    void PressFackeButton();

private:
    Sequence CheckOriginalVisible();
};
