#pragma once
#include "platform/core/Component.h"
#include "sound/MusicEnable.h"

class SceneObject;

// The sound button: flips the switch and shows the icon of the current state.
class BtnMusic : public Component, public MusicEnable::IListner {
    COMPONENT_TYPE(BtnMusic)
public:
    Ref<SceneObject> onIcon;
    Ref<SceneObject> offIcon;

    void Start() override;
    void OnDestroy() override;
    void onClick();
    void OnChange(MusicEnable& musicEnable) override;
};
