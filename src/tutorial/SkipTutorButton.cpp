/*
 * Swaps the screen between its tutorial state and its normal one, with a button that skips the
 * tutorial. Awake registers the button with TutorBrain and sets the tutorial state; TutorialOver
 * brings the normal controls back and hides the button.
 */
#include "tutorial/SkipTutorButton.h"

#include "saves/Prefs.h"
#include "tutorial/TutorBrain.h"

DEFINE_TYPE(SkipTutorButton, TypeBuilder<SkipTutorButton>("SkipTutorButton")
                                 .Base<Component>()
                                 .Field("deactivateObjects", &SkipTutorButton::deactivateObjects)
                                 .Field("hideObjects", &SkipTutorButton::hideObjects, CanBeEmpty)
                                 .Method("ClickButton", &SkipTutorButton::ClickButton)
                                 .Method("HideButton", &SkipTutorButton::HideButton)
                                 .Method("UnHideButton", &SkipTutorButton::UnHideButton))

void SkipTutorButton::ShowObjects(bool on) {
    for (auto& o : deactivateObjects)
        if (SceneObject* obj = o.Get()) obj->SetActive(on);
}

void SkipTutorButton::ShowControls(bool on) {
    for (auto& o : hideObjects)
        if (SceneObject* obj = o.Get()) obj->SetActive(on);
}

void SkipTutorButton::Awake() {
    if (Prefs::IsTutor_Complete()) {
        // With the tutorial already done, the button never registers, and the controls in
        // hideObjects are not touched.
        ShowObjects(false);
        Owner()->SetActive(false);
        return;
    }
    TutorBrain::inst().AddSkipButton(this);
    ShowObjects(true);
    ShowControls(false);
}

// Runs for a button that never registered too, since Awake may have returned early.
void SkipTutorButton::OnDestroy() { TutorBrain::inst().RemoveSkipButton(this); }

void SkipTutorButton::ClickButton() {
    // Only the tutorial's own objects go here; the button and the kept-away controls change in
    // TutorialOver.
    ShowObjects(false);
    TutorBrain& brain = TutorBrain::inst();
    brain.SkipTutor();
    brain.EndTutor();
}

void SkipTutorButton::TutorialOver() {
    ShowControls(true);
    Owner()->SetActive(false);
}

// Hides the button alone; both object lists stay as they are.
void SkipTutorButton::HideButton() { Owner()->SetActive(false); }
void SkipTutorButton::UnHideButton() { Owner()->SetActive(true); }
