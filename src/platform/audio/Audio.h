#pragma once
// The game's sound output. Sources play clips on voices of the current output: the sound device (see
// sdl/SdlAudio.h) or, in headless runs and wherever no device opens, a null output that plays nothing but
// keeps the same state, so tests and scripts can see what plays and for how long.
#include <deque>
#include <map>
#include <memory>
#include <string>

class AudioClip;

// One output. Voices are numbered from 1; 0 means "none".
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string Name() const = 0;
    // Reads the file (or takes the clip's bytes read ahead): its length, and whatever the output needs to play it.
    virtual bool Load(AudioClip& clip, std::string& error) = 0;
    // Starts the clip on a voice of its own. Returns 0 when it can't.
    virtual int Play(AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVoicePaused(int voice, bool paused) = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    // Whether the voice still sounds; a paused voice still counts.
    virtual bool IsVoicePlaying(int voice) const = 0;
    // Holds (or releases) every voice at once.
    virtual void SetPaused(bool paused) = 0;
};

// Reads a sound file's format and length without an output device.
class AudioCodec {
public:
    struct Info {
        float length = 0;
        int frequency = 0;
        int channels = 0;
    };
    // `bytes`: the file read already; null reads it.
    static bool ReadInfo(const std::string& path, Info& out, std::string& error, const std::string* bytes = nullptr);
};

// One engine's sound (Engine::Sound()): the null output, unpaused, nothing played and no clip loaded when it
// starts. The clips go before the output they were loaded for.
struct AudioState {
    AudioState();
    ~AudioState();
    AudioState(const AudioState&) = delete;
    AudioState& operator=(const AudioState&) = delete;

    std::unique_ptr<AudioBackend> backend;
    bool isNull = true;
    bool paused = false;
    bool suspended = false;
    bool Held() const { return paused || suspended; }
    struct PlayRecord {
        std::string clip;  // path relative to the data folder
        std::string source;  // the source's object path
        bool oneShot = false;
        bool loop = false;
        float volume = 1;
        float time = 0;  // unscaled game time
    };
    std::deque<PlayRecord> log;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;  // AudioClips' cache, by full path
    std::map<std::string, std::string> readAhead;  // files a loading thread read for a scene being built, by full path
};

// The running engine's sound.
class Audio {
public:
    // Installs an output (nullptr: the null output). Clips loaded for the old one are loaded again on use.
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& Backend();
    static bool IsNullOutput();

    // The whole game's sound. While paused every voice holds where it is and sources keep their state
    // (a playing source still reports playing); new sounds start held.
    static void SetPaused(bool paused);
    static bool IsPaused();
    // The app is away (in the background, out of focus): every voice holds, whatever the game's own pause
    // says, and takes up the game's state again when the app is back.
    static void SetSuspended(bool suspended);
    static bool IsSuspended();

    // What was started recently, oldest first (the last kPlayLogSize), for tests and scripts.
    using PlayRecord = AudioState::PlayRecord;
    static constexpr size_t kPlayLogSize = 64;
    static const std::deque<PlayRecord>& PlayLog();
    static void ClearPlayLog();
    static void RecordPlay(PlayRecord record);
};
