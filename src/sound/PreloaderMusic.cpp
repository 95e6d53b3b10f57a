/*
 * Marks its owner object in Start to survive scene loads; it doesn't start or stop the audio
 * source itself.
 */
#include "sound/PreloaderMusic.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

DEFINE_TYPE(PreloaderMusic, TypeBuilder<PreloaderMusic>("PreloaderMusic")
                                .Base<Component>()
                                .Flags(ProcessWide)
                                .Field("audioSource", &PreloaderMusic::audioSource, CanBeNull))

void PreloaderMusic::Start() { Engine::Current().DontDestroyOnLoad(Owner()); }
