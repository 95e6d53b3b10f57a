#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/scene/Resources.h"

class AudioSource;
class Button;

// A scene's sound button of the older kind: it sets the volume of the listed sources from "muz" and shows
// the matching icon on the button.
class AudioS : public Component {
    COMPONENT_TYPE(AudioS)
public:
    // The first of the running engine's live instances, or null.
    static AudioS* instance();

    std::vector<Ref<AudioSource>> allAudioSources;
    std::vector<std::shared_ptr<Sprite>> icons;  // 0: sound on, 1: sound off
    Ref<Button> btn_muz;

    static constexpr float kOnVolume = 0.4f;

    void Awake() override;
    void OnDestroy() override;

    void BtnMusic();
    void addNewAudioSource(AudioSource* source);
    void removeAudioSource(AudioSource* source);
    // Volumes and icon from the stored switch.
    void ReApply();
};
