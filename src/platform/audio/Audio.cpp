/*
 * Provides a silent output that works out from the game clock which voices would still sound, and
 * the static calls that swap, hold and log the output in use. The state lives in the running
 * engine's AudioState, reached through S(). The game's pause and the app's suspension are separate
 * flags merged by Held(), and the output hears of them when the merged result changes. Voice ids
 * belong to the output that gave them, so swapping it makes the old ids meaningless.
 */
#include "platform/audio/Audio.h"

#include <map>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {

// Plays nothing and keeps time with the game's unscaled clock: a voice sounds for its clip's length of game
// time, holds while paused, and a looping one sounds until stopped.
class NullAudioBackend : public AudioBackend {
public:
    std::string Name() const override { return "null"; }

    bool Load(AudioClip& clip, std::string& error) override {
        AudioCodec::Info info;
        // Moving the bytes out frees them on return, whether or not the read succeeds. Empty bytes
        // count as "not read ahead", and ReadInfo then gets null and opens the file itself.
        const std::string bytes = std::move(clip.bytes);
        if (!AudioCodec::ReadInfo(clip.fullPath, info, error, bytes.empty() ? nullptr : &bytes)) return false;
        clip.length = info.length;
        clip.frequency = info.frequency;
        clip.channels = info.channels;
        clip.native.reset();
        clip.nativeOwner = this;
        return true;
    }

    int Play(AudioClip& clip, float, bool loop) override {
        Voice v;
        v.start = Clock();
        v.length = clip.length;
        v.loop = loop;
        voices_[next_] = v;
        // Finished voices are cleared here, so the map doesn't grow with each sound played. A clip
        // of length 0 is dropped at once, yet its id is still returned and simply reports as not
        // playing.
        Prune();
        return next_++;
    }

    void Stop(int voice) override { voices_.erase(voice); }

    void SetVoicePaused(int voice, bool paused) override {
        auto it = voices_.find(voice);
        if (it == voices_.end() || it->second.paused == paused) return;
        Voice& v = it->second;
        // Clock() already stands still while the whole output is held, so time spent in both kinds
        // of pause is not subtracted twice.
        double now = Clock();
        if (paused) v.pausedAt = now;
        else v.pausedTotal += now - v.pausedAt;
        v.paused = paused;
    }

    void SetVoiceVolume(int, float) override {}

    bool IsVoicePlaying(int voice) const override {
        auto it = voices_.find(voice);
        return it != voices_.end() && Sounding(it->second);
    }

    void SetPaused(bool paused) override {
        if (paused == paused_) return;
        // Raw time is needed here because Clock() depends on the fields being changed. Held at 5
        // and released at 8, pausedTotal_ grows by 3, so at time 9 Clock() gives 6.
        double now = Time::unscaledTime();
        if (paused) pausedAt_ = now;
        else pausedTotal_ += now - pausedAt_;
        paused_ = paused;
    }

private:
    struct Voice {
        double start = 0;
        float length = 0;
        bool loop = false;
        bool paused = false;
        double pausedAt = 0, pausedTotal = 0;
    };

    // Game time that passed while the output was not held.
    double Clock() const { return (paused_ ? pausedAt_ : Time::unscaledTime()) - pausedTotal_; }

    bool Sounding(const Voice& v) const {
        double now = Clock();
        if (now < v.start) return false;  // the clock started again: a new game world
        if (v.loop) return true;
        // An ongoing pause counts up to now, which freezes the played time. Start 10, length 2,
        // paused at 11: at 15 held is 4, and 15 - 10 - 4 = 1 is below 2, so the voice still counts
        // as sounding.
        double held = v.pausedTotal + (v.paused ? now - v.pausedAt : 0);
        return now - v.start - held < v.length;
    }

    void Prune() {
        for (auto it = voices_.begin(); it != voices_.end();) it = Sounding(it->second) ? std::next(it) : voices_.erase(it);
    }

    std::map<int, Voice> voices_;
    int next_ = 1;
    bool paused_ = false;
    double pausedAt_ = 0, pausedTotal_ = 0;
};

AudioState& S() { return Engine::Current().Sound(); }

}  // namespace

AudioState::AudioState() : backend(std::make_unique<NullAudioBackend>()) {}

AudioState::~AudioState() {
    // Samples the output decoded go before it does.
    for (auto& [path, clip] : clips) {
        // Emptying the map is not enough: a source may still share the clip and would keep its
        // samples past the output's end.
        clip->native.reset();
        clip->nativeOwner = nullptr;
    }
    clips.clear();
    backend.reset();
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    AudioState& s = S();
    // Samples the old output decoded go before it does.
    AudioClips::ReleaseNative();
    s.backend.reset();
    // Must be read before the move on the next line, which leaves the parameter null.
    s.isNull = !backend;
    s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    if (s.Held()) s.backend->SetPaused(true);
    Log::Info("audio output: " + s.backend->Name());
}

AudioBackend& Audio::Backend() { return *S().backend; }
bool Audio::IsNullOutput() { return S().isNull; }

void Audio::SetPaused(bool paused) {
    AudioState& s = S();
    if (s.paused == paused) return;
    bool held = s.Held();
    s.paused = paused;
    // Compares the merged state: if the app is already suspended, pausing the game changes nothing
    // for the output, and ending the suspension then leaves it held.
    if (s.Held() != held) s.backend->SetPaused(s.Held());
}

bool Audio::IsPaused() { return S().paused; }

void Audio::SetSuspended(bool suspended) {
    AudioState& s = S();
    if (s.suspended == suspended) return;
    bool held = s.Held();
    s.suspended = suspended;
    if (s.Held() != held) s.backend->SetPaused(s.Held());
}

bool Audio::IsSuspended() { return S().suspended; }

const std::deque<Audio::PlayRecord>& Audio::PlayLog() { return S().log; }
void Audio::ClearPlayLog() { S().log.clear(); }

void Audio::RecordPlay(PlayRecord record) {
    auto& log = S().log;
    log.push_back(std::move(record));
    while (log.size() > kPlayLogSize) log.pop_front();
}
