#pragma once
#include "platform/Component.h"
#include "platform/SceneObject.h"

// A hint window shown once: on the activation numbered `startAfterCount` of its screen, and never after.
// The count is kept under the window's object name.
class TutoPartShowOneTimeInCount : public Component {
    COMPONENT_TYPE(TutoPartShowOneTimeInCount)
public:
    Ref<SceneObject> tutorWindow;
    int startAfterCount = 2;

    void OnEnable() override;
};
