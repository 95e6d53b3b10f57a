#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sequence.h"

// A hint window shown once: on the activation numbered `startAfterCount` of its screen, and never after.
// The count is kept under the window's object name. A hint about a list's entries (`entries`, the list's
// content) says nothing while the list holds fewer than `minEntries` shown entries: such a showing stays
// hidden and is not counted.
class TutoPartShowOneTimeInCount : public Component {
    COMPONENT_TYPE(TutoPartShowOneTimeInCount)
public:
    Ref<SceneObject> tutorWindow;
    int startAfterCount = 2;
    Ref<SceneObject> entries;
    int minEntries = 0;

    void OnEnable() override;

private:
    Sequence CountShowing();
};
