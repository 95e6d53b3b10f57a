#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

// The portrait-view button: flips the camera animation between the dressing view and the portrait view.
class CamSize : public Component {
    COMPONENT_TYPE(CamSize)
public:
    // The running engine's latest awake button, or null.
    static CamSize* Instance();
    Ref<SceneObject> cam;  // carries an animator with the bool "camSize"
    bool portret = false;

    void Awake() override;
    void OnDestroy() override;
    void BtnPortret();
};
