#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

// Ends the tutorial at any moment. The objects in `deactivateObjects` exist only for the tutorial: they show
// while it runs and go with the button.
class SkipTutorButton : public Component {
    COMPONENT_TYPE(SkipTutorButton)
public:
    std::vector<Ref<SceneObject>> deactivateObjects;

    void Awake() override;
    void OnDestroy() override;
    void ClickButton();
    void HideButton();
    void UnHideButton();

private:
    void ShowObjects(bool on);
};
