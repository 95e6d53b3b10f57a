/*
 * Plays a component's clip on one voice and lays one-shots over it on voices of their own. Both go
 * through StartVoice, which loads the clip for the current output if needed and logs the start.
 * The source keeps voice ids, with 0 for none, and Update drops those that have ended and passes
 * on volume changes. Pausing concerns the clip's voice alone, while Stop ends the one-shots too.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

DEFINE_TYPE(AudioSource, TypeBuilder<AudioSource>("AudioSource")
                             .Base<Component>()
                             .Flags(ProcessWide)
                             .Field("clip", &AudioSource::clip, CanBeNull)
                             .Field("volume", &AudioSource::volume, CanBeZero)
                             .Field("loop", &AudioSource::loop)
                             .Field("playOnAwake", &AudioSource::playOnAwake)
                             .Method("Play", &AudioSource::Play)
                             .Method("Stop", &AudioSource::Stop)
                             .Method("Pause", &AudioSource::Pause)
                             .Method("UnPause", &AudioSource::UnPause))

namespace {
// NaN and both infinities give silence. The check is needed because std::clamp would let NaN
// through.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

int AudioSource::StartVoice(AudioClip& c, float vol, bool oneShot, bool loops) {
    AudioBackend& out = Audio::Backend();
    std::string error;
    // The owner differs for a clip that was never loaded, or whose output has been replaced, so
    // the load happens at the first play on the new output.
    if (c.nativeOwner != &out && !out.Load(c, error)) {
        Log::Error("AudioSource '" + Name() + "': can't play " + c.path + ": " + error);
        return 0;
    }
    int voice = out.Play(c, Clamp01(vol), loops);
    if (voice == 0) {
        Log::Error("AudioSource '" + Name() + "': no voice free for " + c.path);
        return 0;
    }
    // Reached after a voice was obtained, so failed starts are not logged. The volume recorded is
    // the clamped one.
    Audio::RecordPlay({c.path, Owner() ? Owner()->Path() : "", oneShot, loops, Clamp01(vol), Time::unscaledTime()});
    return voice;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource '" + Name() + "': can't play while its object is inactive or the source disabled");
        return;
    }
    if (rt_.voice) Audio::Backend().Stop(rt_.voice);
    rt_.voice = 0;
    rt_.paused = false;
    // Tested after the old voice is stopped, so Play with the clip set to null silences the
    // source's previous clip.
    if (!clip) return;
    rt_.voice = StartVoice(*clip, volume, false, loop);
    rt_.appliedVolume = volume;
}

void AudioSource::Stop() {
    AudioBackend& out = Audio::Backend();
    if (rt_.voice) out.Stop(rt_.voice);
    for (auto& [v, scale] : rt_.oneShots) out.Stop(v);
    rt_.voice = 0;
    rt_.paused = false;
    rt_.oneShots.clear();
}

void AudioSource::Pause() {
    if (!rt_.voice || rt_.paused) return;
    Audio::Backend().SetVoicePaused(rt_.voice, true);
    rt_.paused = true;
}

void AudioSource::UnPause() {
    if (!rt_.voice || !rt_.paused) return;
    Audio::Backend().SetVoicePaused(rt_.voice, false);
    rt_.paused = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource '" + Name() + "': PlayOneShot without a clip");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource '" + Name() + "': can't play while its object is inactive or the source disabled");
        return;
    }
    // The scale is stored unclamped so Update can recompute the product. With scale 1.5, volume
    // 0.5 plays at 0.75, and raising the volume to 1 gives 1.5, clamped to 1. A failed start
    // returns 0 and is not stored.
    if (int v = StartVoice(*oneShot, volume * volumeScale, true, false)) rt_.oneShots.emplace_back(v, volumeScale);
}

bool AudioSource::isPlaying() const {
    const AudioBackend& out = Audio::Backend();
    // A paused clip is skipped here because the output still counts its voice as playing. The
    // source can still report true through a one-shot.
    if (rt_.voice && !rt_.paused && out.IsVoicePlaying(rt_.voice)) return true;
    for (auto& [v, scale] : rt_.oneShots)
        if (out.IsVoicePlaying(v)) return true;
    return false;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
    AudioBackend& out = Audio::Backend();
    auto& shots = rt_.oneShots;
    shots.erase(std::remove_if(shots.begin(), shots.end(), [&](auto& s) { return !out.IsVoicePlaying(s.first); }), shots.end());
    // Forgetting an ended voice turns later Pause and UnPause calls into no-ops. A paused voice
    // keeps its id so that UnPause can resume it.
    if (rt_.voice && !rt_.paused && !out.IsVoicePlaying(rt_.voice)) rt_.voice = 0;
    if (volume != rt_.appliedVolume) {
        rt_.appliedVolume = volume;
        if (rt_.voice) out.SetVoiceVolume(rt_.voice, Clamp01(volume));
        for (auto& [v, scale] : shots) out.SetVoiceVolume(v, Clamp01(volume * scale));
    }
}

void AudioSource::MoveToCurrentOutput() {
    // Taken before the reset below, which wipes the voice and the pause flag.
    bool looping = rt_.voice && loop && clip;
    bool paused = rt_.paused;
    // The old ids are dropped without a Stop, since on the new output the same numbers could
    // belong to other sounds.
    rt_.voice = 0;
    rt_.paused = false;
    rt_.oneShots.clear();
    if (!looping || !IsActiveAndEnabled()) return;
    rt_.voice = StartVoice(*clip, volume, false, true);
    rt_.appliedVolume = volume;
    // The new voice starts at the clip's beginning and is then held, so a paused source stays
    // paused. If no voice was started, Pause returns at once.
    if (paused) Pause();
}
