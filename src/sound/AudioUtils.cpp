/*
 * Starts one-shot and looping sounds only while MyAudioSettings::IsSoundOn() is true, and sets a
 * source's volume from a different preference, PrefKeys::muz. PlayRandomSound picks a clip and
 * hands it to PlaySound, which checks the source and the clip.
 */
#include "sound/AudioUtils.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "saves/PrefKeys.h"
#include "sound/MyAudioSettings.h"

void AudioUtils::PlaySound(AudioSource* audioSource, const std::shared_ptr<AudioClip>& audioClip, float volumeScale) {
    if (!MyAudioSettings::IsSoundOn()) return;
    // The flag is tested first, so a missing source or clip is logged only while sound is on.
    if (!audioSource || !audioClip) {
        Log::Error("AudioUtils.PlaySound: no audio source or no clip");
        return;
    }
    audioSource->PlayOneShot(audioClip, volumeScale);
}

void AudioUtils::PlayRandomSound(AudioSource* audioSource, const std::vector<std::shared_ptr<AudioClip>>& audioClips, float volumeScale) {
    if (!MyAudioSettings::IsSoundOn()) return;
    if (audioClips.empty()) {
        Log::Error("AudioUtils.PlayRandomSound: the clip list is empty");
        return;
    }
    PlaySound(audioSource, audioClips[static_cast<size_t>(Random::Range(0, static_cast<int>(audioClips.size())))], volumeScale);
}

void AudioUtils::StartLoopingSound(AudioSource* audioSource, const std::shared_ptr<AudioClip>& audioClip) {
    if (!MyAudioSettings::IsSoundOn()) return;
    if (!audioSource) {
        Log::Error("AudioUtils.StartLoopingSound: no audio source");
        return;
    }
    // With the flag off this point isn't reached, and the source keeps its previous clip and loop
    // setting.
    audioSource->loop = true;
    audioSource->clip = audioClip;
    audioSource->Play();
}

void AudioUtils::StopLooping(AudioSource* audioSource) {
    if (audioSource) audioSource->loop = false;
}

void AudioUtils::ApplySoundSwitch(AudioSource* audioSource) {
    if (audioSource) audioSource->volume = Preferences::GetInt(PrefKeys::muz, 1) != 0 ? 1.0f : 0.0f;
}
