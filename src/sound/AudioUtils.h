#pragma once
#include <memory>
#include <vector>

class AudioClip;
class AudioSource;

// Playback helpers gated by MyAudioSettings' sound flag.
class AudioUtils {
public:
    AudioUtils() = delete;

    static void PlaySound(AudioSource* audioSource, const std::shared_ptr<AudioClip>& audioClip, float volumeScale = 1.0f);
    static void PlayRandomSound(AudioSource* audioSource, const std::vector<std::shared_ptr<AudioClip>>& audioClips,
                                float volumeScale = 1.0f);
    static void StartLoopingSound(AudioSource* audioSource, const std::shared_ptr<AudioClip>& audioClip);
    // Lets the current pass finish; not gated.
    static void StopLooping(AudioSource* audioSource);
    // A scene's music at full volume while the stored sound switch ("muz") is on, silent while it is off.
    static void ApplySoundSwitch(AudioSource* audioSource);
};
