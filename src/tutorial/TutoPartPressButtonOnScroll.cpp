#include "tutorial/TutoPartPressButtonOnScroll.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "tutorial/TutorBrain.h"

DEFINE_TYPE(TutoPartPressButtonOnScroll, TypeBuilder<TutoPartPressButtonOnScroll>("TutoPartPressButtonOnScroll")
                                             .Base<TutoPart>()
                                             .Field("fakeButton", &TutoPartPressButtonOnScroll::fakeButton)
                                             .Field("originalButton", &TutoPartPressButtonOnScroll::originalButton, CanBeNull)
                                             .Field("panellItems", &TutoPartPressButtonOnScroll::panellItems)
                                             .Field("numberItem", &TutoPartPressButtonOnScroll::numberItem, CanBeZero)
                                             .Field("waitTime", &TutoPartPressButtonOnScroll::waitTime, CanBeZero)
                                             .Method("PressFackeButton", &TutoPartPressButtonOnScroll::PressFackeButton))

void TutoPartPressButtonOnScroll::DoAnimation() {
    if (whait_) StopSequence(whait_);
    whait_ = StartSequence(Whait(waitTime));
}

void TutoPartPressButtonOnScroll::StopStepSequences() {
    TutoPart::StopStepSequences();
    if (whait_) StopSequence(whait_);
    whait_ = 0;
    placed_ = false;
}

Sequence TutoPartPressButtonOnScroll::Whait(float seconds) {
    // The panel fills its buttons when its group opens: give it time, and wait while it is hidden.
    co_await WaitSeconds(seconds);
    while (true) {
        SceneObject* panel = panellItems.Get();
        if (!panel) co_return;
        if (panel->ActiveSelf()) break;
        co_await NextFrame();
    }
    SceneObject* panel = panellItems.Get();
    // Mend: an index the panel has no child for is reported and the step waits for the skip button,
    // instead of pressing nothing.
    SceneObject* item = numberItem >= 0 ? panel->Child(static_cast<size_t>(numberItem)) : nullptr;
    Button* button = item ? item->GetComponent<Button>() : nullptr;
    if (!button) {
        Log::Error("TutoPartPressButtonOnScroll " + myName + ": " + panel->name + " has no button at child " + std::to_string(numberItem));
        co_return;
    }
    if (Button* fake = fakeButton.Get()) fake->GetTransform().SetPosition(item->GetTransform().Position());
    originalButton = button;
    placed_ = true;
    PlayStepAnimation();
}

void TutoPartPressButtonOnScroll::PressFackeButton() {
    // Mend: a tap before the fake button has moved over its item would move the tutorial on with nothing
    // pressed; it is ignored.
    if (!placed_) return;
    placed_ = false;
    if (Button* real = originalButton.Get()) real->Click();
    (brain ? *brain : TutorBrain::inst()).NextStep();
}
