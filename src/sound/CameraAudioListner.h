#pragma once
#include "platform/core/Component.h"
#include "sound/MusicEnable.h"

// Holds all of the game's sound while the switch is off.
class CameraAudioListner : public Component, public MusicEnable::IListner {
    COMPONENT_TYPE(CameraAudioListner)
public:
    void Start() override;
    void OnDestroy() override;
    void OnChange(MusicEnable& musicEnable) override;
};
