#pragma once
#include "platform/core/Component.h"

class AudioSource;

// The preloader's music object: it survives every scene load, so the music plays through the whole game.
class PreloaderMusic : public Component {
    COMPONENT_TYPE(PreloaderMusic)
public:
    Ref<AudioSource> audioSource;

    void Start() override;
};
