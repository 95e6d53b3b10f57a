/*
 * Hands its own object to the engine in Start to be kept across scene loads; it starts no playback
 * itself.
 */
#include "sound/PreloaderMusic.h"

#include "platform/AudioSource.h"
#include "platform/Engine.h"

DEFINE_TYPE(PreloaderMusic, TypeBuilder<PreloaderMusic>("PreloaderMusic")
                                .Base<Component>()
                                .Flags(ProcessWide)
                                .Field("audioSource", &PreloaderMusic::audioSource, CanBeNull))

void PreloaderMusic::Start() { Engine::Current().DontDestroyOnLoad(Owner()); }
