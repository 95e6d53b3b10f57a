/*
 * Pauses or resumes the game's audio as MusicEnable changes; registering in Start applies the
 * current state at once, and OnDestroy takes the raw pointer off the list.
 */
#include "sound/CameraAudioListner.h"

#include "platform/audio/Audio.h"

DEFINE_TYPE(CameraAudioListner, TypeBuilder<CameraAudioListner>("CameraAudioListner").Base<Component>())

void CameraAudioListner::Start() { MusicEnable::Inst().AddListener(this); }

void CameraAudioListner::OnDestroy() { MusicEnable::Inst().RemoveListener(this); }

void CameraAudioListner::OnChange(MusicEnable& musicEnable) { Audio::SetPaused(!musicEnable.IsSoundEnabled()); }
