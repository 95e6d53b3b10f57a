/*
 * Plays clips through SDL_mixer and reads the rate, channels and length of .ogg and .wav files
 * without a sound device. Playing gives out voice numbers, each tied to a mixer channel; since the
 * mixer reuses a channel once its sound ends, owner_ records which voice started there last, and
 * voice calls check it before touching the channel. The device is opened either at once by Open or
 * on a worker by OpenInBackground, after which InstallIfReady has to be polled to hand the device
 * to Audio. Close waits for such a worker before it removes the backend.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Application.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/WorkerThread.h"

namespace {

constexpr int kFrequency = 44100;
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;
constexpr size_t kMaxOggBytes = 64u << 20;

// A clip's bytes, through the platform's asset reader like every other piece of designer data.
bool ReadClip(const std::string& path, std::string& bytes, std::string& error) {
    std::string why;
    if (!Application::Assets().Read(path, bytes, why)) {
        error = path + ": can't read the file";
        return false;
    }
    // SDL takes the size of a memory block as an int.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = path + ": the file is too large for a sound clip";
        return false;
    }
    return true;
}

// 0.5 becomes 64 of the mixer's 128; values outside 0 to 1 are clamped.
int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class SdlAudioBackend : public AudioBackend {
public:
    ~SdlAudioBackend() override {
        // A failed Open has already undone its own steps, so there is nothing to shut down.
        if (!opened_) return;
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(bool allowDummyDriver, std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        const char* driver = SDL_GetCurrentAudioDriver();
        // The dummy driver accepts sound and plays none, so it counts as no device unless the
        // caller allows it.
        if (!allowDummyDriver && driver && std::strcmp(driver, "dummy") == 0) {
            error = "only the dummy audio driver is available";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // Only a warning, because WAV clips play without the OGG decoder.
        if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) Log::Warning(std::string("OGG sounds may not play: ") + Mix_GetError());
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Uint16 format = 0;
        // Asks what the device really runs at, since Load works out lengths from it. 16-bit stereo
        // gives 2 * 2 = 4 bytes a frame.
        Mix_QuerySpec(&frequency_, &format, &channels_);
        bytesPerFrame_ = (SDL_AUDIO_BITSIZE(format) / 8) * std::max(1, channels_);
        channelCount_ = Mix_AllocateChannels(kFirstChannels);
        // owner_ always has one element per channel; 0 means no voice, as numbers start at 1.
        owner_.assign(static_cast<size_t>(channelCount_), 0);
        opened_ = true;
        return true;
    }

    std::string Name() const override {
        return std::string("SDL_mixer on ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    }

    bool Load(AudioClip& clip, std::string& error) override {
        // Takes the clip's preloaded bytes away from it; with none, the file is read. They are
        // needed only until the mixer has decoded them into a chunk of its own.
        std::string bytes = std::move(clip.bytes);
        if (bytes.empty() && !ReadClip(clip.fullPath, bytes, error)) return false;
        if (bytes.size() > static_cast<size_t>(INT_MAX)) {
            error = clip.fullPath + ": the file is too large for a sound clip";
            return false;
        }
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (!chunk) {
            error = clip.fullPath + ": " + Mix_GetError();
            return false;
        }
        clip.native = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        // Play checks this, so that a chunk made by another backend is never handed to this mixer.
        clip.nativeOwner = this;
        // Whole sample frames: a trailing partial frame plays no sound.
        const Uint32 frames = bytesPerFrame_ > 0 ? chunk->alen / static_cast<Uint32>(bytesPerFrame_) : 0;
        // The chunk is already converted to the device's format, so the device's rate counts, not
        // the file's: 176,400 bytes at 4 a frame are 44,100 frames, one second at 44,100 Hz.
        clip.length = frequency_ > 0 ? static_cast<float>(frames) / static_cast<float>(frequency_) : 0;
        clip.frequency = frequency_;
        clip.channels = channels_;
        return true;
    }

    // Returns the new voice, or 0 when nothing was started. Channel -1 asks the mixer for any free
    // one, and loop count -1 repeats without end.
    int Play(AudioClip& clip, float volume, bool loop) override {
        auto* chunk = static_cast<Mix_Chunk*>(clip.native.get());
        if (!chunk || clip.nativeOwner != this) return 0;
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0 && channelCount_ < kMaxChannels) {
            // Every channel is busy: a voice per playing sound, so grow.
            channelCount_ = Mix_AllocateChannels(std::min(kMaxChannels, channelCount_ * 2));
            owner_.resize(static_cast<size_t>(channelCount_), 0);
            ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (ch < 0 || ch >= channelCount_) return 0;
        Mix_Volume(ch, ToMixVolume(volume));
        // A sound started during a global pause must wait too; SetPaused(false) resumes it with
        // the others.
        if (paused_) Mix_Pause(ch);
        int id = next_++;
        owner_[static_cast<size_t>(ch)] = id;
        voices_[id] = {ch, false};
        return id;
    }

    void Stop(int voice) override {
        // A voice whose channel has passed to another sound gets -1 here, so a late Stop cannot
        // cut that sound off.
        if (int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
        voices_.erase(voice);
    }

    void SetVoicePaused(int voice, bool paused) override {
        int ch = Channel(voice);
        if (ch < 0) return;
        // Remembered even during a global pause, when a resume is held back: SetPaused(false)
        // reads this flag to decide which voices go on.
        voices_[voice].paused = paused;
        if (paused) Mix_Pause(ch);
        else if (!paused_) Mix_Resume(ch);
    }

    void SetVoiceVolume(int voice, float volume) override {
        if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
    }

    bool IsVoicePlaying(int voice) const override {
        int ch = Channel(voice);
        // A paused channel still counts as playing for the mixer, so a held voice is not taken for
        // a finished one.
        return ch >= 0 && Mix_Playing(ch) != 0;
    }

    void SetPaused(bool paused) override {
        paused_ = paused;
        if (paused) {
            Mix_Pause(-1);
            Mix_PauseMusic();
            return;
        }
        Mix_ResumeMusic();
        // Voices their sources paused stay held.
        for (auto& [id, v] : voices_)
            if (!v.paused && owner_[static_cast<size_t>(v.channel)] == id) Mix_Resume(v.channel);
    }

private:
    struct Voice {
        int channel = -1;
        bool paused = false;
    };
    // The voice's channel while the voice still owns it, else -1.
    int Channel(int voice) const {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return -1;
        int ch = it->second.channel;
        // Voice 3 ends on channel 0 and voice 9 starts there: owner_[0] is now 9, so voice 3 gets
        // -1 though its entry still names channel 0.
        return ch >= 0 && ch < channelCount_ && owner_[static_cast<size_t>(ch)] == voice ? ch : -1;
    }

    int frequency_ = 0, channels_ = 0, bytesPerFrame_ = 0;
    int channelCount_ = 0;
    std::vector<int> owner_;  // channel -> voice that last started on it
    std::map<int, Voice> voices_;
    int next_ = 1;
    bool paused_ = false;
    bool opened_ = false;
};

// The top byte is widened to unsigned first; as an int, a value from 0x80 up would be shifted into
// the sign bit.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint64_t Le64(const uint8_t* p) { return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32); }

// Ogg Vorbis: the rate from the identification header, the length from the last page's granule position.
bool ReadOggInfo(const std::string& path, AudioCodec::Info& out, std::string& error, const std::string* readAlready) {
    std::string own;
    if (!readAlready && !ReadClip(path, own, error)) return false;
    const std::string& bytes = readAlready ? *readAlready : own;
    const std::vector<uint8_t> data(bytes.begin(), bytes.end());
    if (data.size() > kMaxOggBytes) {
        error = path + ": the file is too large for a sound clip";
        return false;
    }
    size_t pos = 0;
    uint32_t serial = 0;
    uint64_t lastGranule = 0;
    bool first = true;
    // Walks page by page: a header of 27 bytes, whose last byte counts the segments, then one
    // length byte per segment, then the body. Lengths 255 and 45 make a body of 300 and a page of
    // 27 + 2 + 300 = 329 bytes.
    while (pos + 27 <= data.size()) {
        const uint8_t* page = data.data() + pos;
        if (std::memcmp(page, "OggS", 4) != 0) {
            error = path + ": not an Ogg file (broken page at byte " + std::to_string(pos) + ")";
            return false;
        }
        size_t segments = page[26];
        // A cut in the page header or its length table just ends the walk, with what was read so
        // far; a cut in the body is an error.
        if (pos + 27 + segments > data.size()) break;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += page[27 + i];
        size_t bodyAt = pos + 27 + segments;
        if (bodyAt + body > data.size()) {
            error = path + ": the file is cut short";
            return false;
        }
        if (first) {
            const uint8_t* id = data.data() + bodyAt;
            // The size is tested first, so the bytes read from `id` lie within the body.
            if (body < 30 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) {
                error = path + ": not an Ogg Vorbis sound";
                return false;
            }
            // Other streams may be interleaved in the file; only pages with this serial number
            // count towards the length.
            serial = Le32(page + 14);
            out.channels = id[11];
            out.frequency = static_cast<int>(Le32(id + 12));
            first = false;
        }
        uint64_t granule = Le64(page + 6);
        // A granule of all ones marks a page on which no packet ends, so it says nothing about the
        // length.
        if (Le32(page + 14) == serial && granule != ~0ull) lastGranule = std::max(lastGranule, granule);
        pos = bodyAt + body;
    }
    // `first` is still true when the file is too short to hold one page.
    if (first || out.frequency <= 0) {
        error = path + ": not an Ogg Vorbis sound";
        return false;
    }
    // Granules count sample frames: 441,000 at 44,100 Hz are 10 seconds.
    out.length = static_cast<float>(static_cast<double>(lastGranule) / out.frequency);
    return true;
}

bool ReadWavInfo(const std::string& path, AudioCodec::Info& out, std::string& error, const std::string* readAlready) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    std::string own;
    if (!readAlready && !ReadClip(path, own, error)) return false;
    const std::string& bytes = readAlready ? *readAlready : own;
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = path + ": the file is too large for a sound clip";
        return false;
    }
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &buffer, &length)) {
        error = path + ": " + SDL_GetError();
        return false;
    }
    // Only the length and the format are wanted, so the samples are freed before anything is
    // computed.
    SDL_FreeWAV(buffer);
    // The file's own format, unlike in Load, where the chunk has been converted to the device's.
    int frameBytes = (SDL_AUDIO_BITSIZE(spec.format) / 8) * std::max<int>(1, spec.channels);
    out.frequency = spec.freq;
    out.channels = spec.channels;
    const Uint32 frames = frameBytes > 0 ? length / static_cast<Uint32>(frameBytes) : 0;  // whole sample frames
    out.length = spec.freq > 0 ? static_cast<float>(frames) / static_cast<float>(spec.freq) : 0;
    return true;
}

// Lowers the case of `s` only, so `ext` must be given in lower case: "A.OGG" matches ".ogg".
bool EndsWith(const std::string& s, const char* ext) {
    size_t n = std::strlen(ext);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != ext[i]) return false;
    return true;
}

}  // namespace

bool AudioCodec::ReadInfo(const std::string& path, Info& out, std::string& error, const std::string* bytes) {
    // The extension alone picks the reader; the content is then checked by that reader.
    if (EndsWith(path, ".ogg")) return ReadOggInfo(path, out, error, bytes);
    if (EndsWith(path, ".wav")) return ReadWavInfo(path, out, error, bytes);
    error = path + ": sound clips are .wav or .ogg files";
    return false;
}

// True only when a device was installed. Otherwise Audio is left with a null backend.
bool SdlAudio::Open(bool headless, bool allowDummyDriver) {
    if (headless) {
        Audio::UseBackend(nullptr);
        return false;
    }
    auto device = std::make_unique<SdlAudioBackend>();
    std::string error;
    if (!device->Open(allowDummyDriver, error)) {
        Log::Warning("no sound device (" + error + "): the game runs silent");
        Audio::UseBackend(nullptr);
        return false;
    }
    Audio::UseBackend(std::move(device));
    return true;
}

namespace {
// The device being opened for the running engine.
struct BackgroundOpen {
    std::thread worker;
    // Between the open's start and its installing. Without threads the open is over when it starts, and the
    // worker was never a thread.
    bool started = false;
    // Set last by the worker. `device` and `error` belong to the worker until this reads true.
    std::atomic<bool> finished{false};
    std::unique_ptr<SdlAudioBackend> device;
    std::string error;
    ~BackgroundOpen() {
        // The worker writes into this object, and destroying a thread that is still joinable would
        // end the program.
        if (worker.joinable()) worker.join();
    }
};
BackgroundOpen& Pending() { return Engine::Current().State<BackgroundOpen>(); }
}  // namespace

void SdlAudio::OpenInBackground() {
    BackgroundOpen& p = Pending();
    // A second call does nothing until the first open has been installed or closed.
    if (p.started) return;
    p.started = true;
    p.finished = false;
    p.worker = WorkerThread::Start([&p] {
        auto device = std::make_unique<SdlAudioBackend>();
        if (device->Open(false, p.error)) p.device = std::move(device);
        // Comes after both results are written, so whoever sees it true also sees them.
        p.finished = true;
    });
}

bool SdlAudio::InstallIfReady() {
    BackgroundOpen& p = Pending();
    if (!p.started || !p.finished) return false;
    if (p.worker.joinable()) p.worker.join();
    // Reset before the result is looked at, so a failure is reported once and another open may be
    // started.
    p.started = false;
    if (!p.device) {
        Log::Warning("no sound device (" + p.error + "): the game runs silent");
        return false;
    }
    Audio::UseBackend(std::move(p.device));
    return true;
}

void SdlAudio::Close() {
    BackgroundOpen& p = Pending();
    // Waits for the open to end, so no device can appear after this call.
    if (p.worker.joinable()) p.worker.join();
    p.started = false;
    // Closes a device that was opened but never installed.
    p.device.reset();
    Audio::UseBackend(nullptr);
}
