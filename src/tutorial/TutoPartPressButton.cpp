#include "tutorial/TutoPartPressButton.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "tutorial/TutorBrain.h"
#include "tutorial/TutorPointer.h"

DEFINE_TYPE(TutoPartPressButton, TypeBuilder<TutoPartPressButton>("TutoPartPressButton")
                                     .Base<TutoPart>()
                                     .Field("fakeButton", &TutoPartPressButton::fakeButton)
                                     .Field("originalButton", &TutoPartPressButton::originalButton)
                                     .Method("PressFackeButton", &TutoPartPressButton::PressFackeButton))

void TutoPartPressButton::StartAction() {
    Button* fake = fakeButton.Get();
    Button* real = originalButton.Get();
    if (fake && real) fake->GetTransform().SetPosition(real->GetTransform().Position());
    if (TutorPointer* pointer = fake ? fake->Owner()->GetComponent<TutorPointer>() : nullptr; pointer && !pointer->target && real)
        pointer->target = real->Owner();
    cor = StartSequence(CheckOriginalVisible());
}

// Every frame for the life of the step object, current or not: the animator sits among the step's hidden
// objects, so this only shows while the step works, and only while the real button is on screen.
Sequence TutoPartPressButton::CheckOriginalVisible() {
    while (true) {
        Animator* a = myAnimator.Get();
        Button* real = originalButton.Get();
        if (a) {
            if (real && real->Owner()->ActiveInHierarchy()) {
                a->SetEnabled(true);
                a->SetBool(myName, true);
            } else {
                a->SetEnabled(false);
            }
        }
        co_await NextFrame();
    }
}

void TutoPartPressButton::PressFackeButton() {
    Button* real = originalButton.Get();
    // Mend: the fake button stays where the real one was; while the real one is hidden (the rate button of an
    // outfit that is no longer complete) a press would run an action the game does not offer. It is ignored.
    if (real && !real->Owner()->ActiveInHierarchy()) return;
    // A real button with nothing bound to it still moves the tutorial on.
    if (real) real->Click();
    (brain ? *brain : TutorBrain::inst()).NextStep();
    cor = 0;
}
