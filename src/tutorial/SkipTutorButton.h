#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

// Ends the tutorial at any moment. The objects in `deactivateObjects` exist only for the tutorial: they show
// while it runs and go with the button. Those in `hideObjects` are the screen's own controls that no step points
// at (a random outfit, undo, the way to another screen): a press on one mid-step would change what the step
// shows or leave it waiting, so they hide while the tutorial runs and come back when it ends or is skipped.
class SkipTutorButton : public Component {
    COMPONENT_TYPE(SkipTutorButton)
public:
    std::vector<Ref<SceneObject>> deactivateObjects;
    std::vector<Ref<SceneObject>> hideObjects;

    void Awake() override;
    void OnDestroy() override;
    void ClickButton();
    void HideButton();
    void UnHideButton();
    // The tutorial is over (done or skipped): the button goes and the controls it kept away come back.
    void TutorialOver();

private:
    void ShowObjects(bool on);
    void ShowControls(bool on);
};
