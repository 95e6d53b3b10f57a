/*
 * Plays a tutorial by animation: Awake switches on the click area, the blocker and the animator,
 * and the closing event switches them off again and stores the flag that Awake reads next time.
 */
#include "tutorial/SimpleTutor.h"

#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "saves/PrefKeys.h"

DEFINE_TYPE(SimpleTutor, TypeBuilder<SimpleTutor>("SimpleTutor")
                             .Base<Component>()
                             .Require<Animator>()
                             .Field("areaForClick", &SimpleTutor::areaForClick)
                             .Field("blockingPlane", &SimpleTutor::blockingPlane)
                             .Method("AnimEventEndOfTutor", &SimpleTutor::AnimEventEndOfTutor))

Animator* SimpleTutor::OwnAnimator() const { return GetComponent<Animator>(); }

void SimpleTutor::Awake() {
    // Either flag leaves all three as the scene has them; nothing here hides them.
    if (Preferences::GetInt(PrefKeys::Tutor_Complete, 0) != 0 || Preferences::GetInt(PrefKeys::first_l, 0) != 0) return;
    if (SceneObject* o = areaForClick.Get()) o->SetActive(true);
    if (SceneObject* o = blockingPlane.Get()) o->SetActive(true);
    if (Animator* a = OwnAnimator()) a->SetEnabled(true);
}

void SimpleTutor::AnimEventEndOfTutor() {
    if (SceneObject* o = blockingPlane.Get()) o->SetActive(false);
    if (SceneObject* o = areaForClick.Get()) o->SetActive(false);
    if (Animator* a = OwnAnimator()) a->SetEnabled(false);
    // Stored only at the end, so a tutorial cut short does not count as done.
    Preferences::SetInt(PrefKeys::Tutor_Complete, 1);
}
