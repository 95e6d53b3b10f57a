/*
 * Runs one tutorial step from registration to its end. Start hands the object to the driver, which
 * calls StartAnimPart when the step's turn comes; that shows the objects and starts WaitEnable for
 * the animation and, if backTo is set, Guard for a lost target. Endings go through endAnimation,
 * which stops both sequences and hides the objects.
 */
#include "tutorial/TutoPart.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tutorial/TutorBrain.h"
#include "tutorial/TutorPointer.h"

DEFINE_TYPE(TutoPart, TypeBuilder<TutoPart>("TutoPart")
                          .Base<CheckedBehaviour>()
                          .Field("myName", &TutoPart::myName)
                          .Field("myObjects", &TutoPart::myObjects, CanBeEmpty)
                          .Field("myAnimator", &TutoPart::myAnimator)
                          .Field("needs", &TutoPart::needs, CanBeEmpty)
                          .Field("backTo", &TutoPart::backTo, CanBeEmpty)
                          .Field("iWork", &TutoPart::iWork, HiddenFromDesigner)
                          .Method("StartAnimPart", &TutoPart::StartAnimPart)
                          .Method("EndAnimPart", &TutoPart::EndAnimPart)
                          .Method("endAnimation", &TutoPart::endAnimation)
                          .Method("SkipTutor", &TutoPart::SkipTutor))

void TutoPart::Start() {
    brain = &TutorBrain::inst();
    // A paused driver may start this step right here.
    brain->AddTutoPart(this);
    StartAction();
}

void TutoPart::OnDestroy() {
    // Null when the object goes before its Start has run, and then it was never registered.
    if (brain) brain->RemoveTutoPart(this);
}

void TutoPart::PlayStepAnimation() {
    if (Animator* a = myAnimator.Get()) {
        a->SetEnabled(true);
        // The same name serves as the animator's flag and as the name the driver matches to its
        // list.
        a->SetBool(myName, true);
    }
}

void TutoPart::DoAnimation() { PlayStepAnimation(); }

void TutoPart::StartAnimPart() {
    for (auto& o : myObjects)
        if (SceneObject* obj = o.Get()) obj->SetActive(true);
    iWork = true;
    if (waitEnable_) StopSequence(waitEnable_);
    waitEnable_ = StartSequence(WaitEnable([this] { DoAnimation(); }));
    if (guard_) StopSequence(guard_);
    // With no step to go back to, the step runs unwatched.
    guard_ = backTo.empty() ? 0 : StartSequence(Guard());
}

bool TutoPart::Stranded() const {
    // A need that is unset or already destroyed counts as gone, just like a hidden one.
    for (const auto& need : needs)
        if (!need || !need->ActiveInHierarchy()) return true;
    return TargetAway();
}

bool TutoPart::TargetAway() const {
    for (const auto& o : myObjects)
        if (const TutorPointer* pointer = o ? o->GetComponent<TutorPointer>() : nullptr; pointer && pointer->TargetOutOfView()) return true;
    return false;
}

Sequence TutoPart::Guard() {
    // A moment's grace: a screen that is changing (a panel closing as the next opens, a list being refilled)
    // is not a stray.
    constexpr float kGraceSeconds = 0.4f;
    float away = 0;
    while (true) {
        co_await NextFrame();
        // Only an unbroken loss counts. With frames of 0.15 s, away reads 0.15, 0.30, 0.45 and the
        // third goes back; one good frame in between starts it from 0.
        away = Stranded() ? away + Time::deltaTime() : 0;
        if (away >= kGraceSeconds) {
            Log::Info("TutoPart " + myName + ": the player is off the step; back to " + backTo);
            (brain ? *brain : TutorBrain::inst()).GoBack(backTo);
            // The watch ends even if GoBack refuses the name and the step stays; the next
            // StartAnimPart starts another.
            co_return;
        }
    }
}

Sequence TutoPart::WaitEnable(std::function<void()> OnFinish) {
    if (!myAnimator) {
        // A step without an animator could never show; the skip button is the way on.
        Log::Error("TutoPart " + myName + " on " + Name() + ": myAnimator is not set; the step waits for ever");
        co_return;
    }
    while (true) {
        Animator* a = myAnimator.Get();
        if (!a) co_return;
        if (a->Owner()->ActiveInHierarchy()) break;
        co_await NextFrame();
    }
    OnFinish();
}

void TutoPart::EndAnimPart() {
    // Does nothing for an idle step, while endAnimation hides the objects and lowers the flag
    // regardless.
    if (iWork) endAnimation();
}

void TutoPart::StopStepSequences() {
    if (waitEnable_) StopSequence(waitEnable_);
    waitEnable_ = 0;
    if (guard_) StopSequence(guard_);
    guard_ = 0;
}

void TutoPart::endAnimation() {
    iWork = false;
    StopStepSequences();
    for (auto& o : myObjects)
        if (SceneObject* obj = o.Get()) obj->SetActive(false);
    if (Animator* a = myAnimator.Get()) {
        a->SetBool(myName, false);
        a->SetEnabled(false);
    }
}

void TutoPart::SkipTutor() { endAnimation(); }
