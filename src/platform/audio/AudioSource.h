#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

class AudioClip;

// Plays clips from an object. `clip` is the source's own sound (Play / Stop / Pause); PlayOneShot lays other
// sounds over it. Deactivating or destroying the object stops everything it plays; with `playOnAwake` the
// clip starts each time the object is activated.
class AudioSource : public Component {
    COMPONENT_TYPE(AudioSource)
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnAwake = true;

    // Starts `clip` from its beginning (stopping what it played before).
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    // Holds the clip where it is; UnPause goes on from there. A paused source is not playing.
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // The clip or a one-shot still sounds (also while the whole game's audio is paused).
    bool isPlaying() const;
    bool IsPaused() const { return rt_.paused; }
    // The sound output changed under this source (the device opened after the first frames): a looping
    // clip carries on on the new output; one-shots are short and end with the old one.
    void MoveToCurrentOutput();

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
    void Update() override;

private:
    // Starts `c` on a new voice and gives its id (0 when nothing plays).
    int StartVoice(AudioClip& c, float vol, bool oneShot, bool loops);
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
        int voice = 0;
        bool paused = false;
        float appliedVolume = -1;
        std::vector<std::pair<int, float>> oneShots;  // voice, volume scale
    };
    Runtime rt_;
};
