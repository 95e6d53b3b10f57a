/*
 * Checks sound sources, clips and the play log, mostly on the null output, where sounds last for
 * their clip's length in game time and stepping frames makes the results exact. The fixture builds
 * a half-second WAV, copies in an Ogg fixture and loads a scene with one silent source and one
 * looping source that starts by itself. Source calls lead to voices on the current output, and the
 * log records what was started. One test switches to the SDL mixer and back, and is skipped if the
 * mixer can't open. The last swaps the output under a playing source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "SceneTestWorld.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/sdl/SdlAudio.h"

namespace {

// A mono 16-bit PCM WAV file of `seconds` of a quiet tone.
std::string Wav(float seconds, int rate = 22050) {
    // For 0.5 s at 22050 Hz this gives 11025 samples and 22050 data bytes.
    uint32_t samples = static_cast<uint32_t>(std::lround(seconds * static_cast<float>(rate)));
    uint32_t dataBytes = samples * 2;
    std::string out;
    // WAV numbers are little-endian. Shifting the bytes out lowest first gives the same file on
    // any host.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per sample frame and bits per sample. One 16-bit channel takes
    // 2 bytes, so these must change together if the format does.
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    // Peaks at 800 of 32767. Going through int16_t first keeps the two's complement bits of the
    // negative half.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(800 * std::sin(i * 0.1))));
    return out;
}

// Music leaves playOnAwake out and relies on its default, so it is already playing, and first in
// the log, when a test begins.
const char* kScene = R"({"objects": [
  {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "audio/beep.wav", "playOnAwake": false}]},
  {"name": "Music", "components": [{"type": "AudioSource", "clip": "audio/tone.ogg", "loop": true}]}
]})";

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Write("audio/beep.wav", Wav(0.5f));
        // copy_file doesn't create folders, so the Write above, which puts a file in audio/, has
        // to come first.
        std::filesystem::copy_file(std::filesystem::path(ATELIER_SOURCE_DIR) / "tests/platform/fixtures/tone.ogg",
                                   world.dir / "audio/tone.ogg");
        ASSERT_TRUE(world.LoadScene(kScene)) << world.engine->FatalMessage();
        speaker = world.Get<AudioSource>("Speaker");
        music = world.Get<AudioSource>("Music");
        ASSERT_TRUE(speaker && music);
    }
    // Whole frames at 60 a second, rounded: 0.25 s is 15 frames.
    void Seconds(float s) { world.Frames(static_cast<int>(std::lround(s * 60))); }

    SceneTestWorld world;
    AudioSource* speaker = nullptr;
    AudioSource* music = nullptr;
};

TEST_F(AudioTest, ClipsKnowTheirLengthAndAreSharedByPath) {
    ASSERT_TRUE(Audio::IsNullOutput());
    EXPECT_NEAR(speaker->clip->length, 0.5f, 1e-4f);
    EXPECT_NEAR(music->clip->length, 0.75f, 0.01f) << "from the Ogg stream's last granule";
    EXPECT_EQ(music->clip->frequency, 22050);
    std::string error;
    // Compares the clip object itself, not its contents: the same path gives back the one the
    // source already holds.
    EXPECT_EQ(AudioClips::Load("audio/beep.wav", error), speaker->clip);

    AudioClips::UnloadUnused();  // whatever earlier worlds left behind
    size_t inUse = AudioClips::CachedCount();
    world.Write("audio/extra.wav", Wav(0.1f));
    // The returned clip is dropped at the end of this statement, so from here the cache alone
    // keeps it. That is why the count still rises by one and UnloadUnused then removes exactly
    // this clip.
    ASSERT_TRUE(AudioClips::Load("audio/extra.wav", error)) << error;
    EXPECT_EQ(AudioClips::CachedCount(), inUse + 1);
    EXPECT_EQ(AudioClips::UnloadUnused(), 1u) << "only the clip nothing holds goes";
    EXPECT_EQ(AudioClips::CachedCount(), inUse);
}

TEST_F(AudioTest, TheNullOutputPlaysForTheClipsLengthOfGameTimeAndLogsWhatPlayed) {
    EXPECT_TRUE(music->isPlaying()) << "playOnAwake";
    EXPECT_FALSE(speaker->isPlaying());
    speaker->Play();
    EXPECT_TRUE(speaker->isPlaying());
    world.Frames(29);  // 0.483 s
    EXPECT_TRUE(speaker->isPlaying());
    // 31 frames are 0.517 s, just past the clip's 0.5 s.
    world.Frames(2);
    EXPECT_FALSE(speaker->isPlaying());
    Seconds(2);
    EXPECT_TRUE(music->isPlaying()) << "a looping clip plays until stopped";

    const auto& log = Audio::PlayLog();
    // Music has gone round its 0.75 s clip several times by now, yet has one entry: a loop's
    // repeats aren't logged.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].clip, "audio/tone.ogg");
    EXPECT_TRUE(log[0].loop);
    EXPECT_EQ(log[1].clip, "audio/beep.wav");
    EXPECT_EQ(log[1].source, "Speaker");
    EXPECT_FALSE(log[1].oneShot);
}

TEST_F(AudioTest, GlobalPauseHoldsEverySoundWhereItIs) {
    speaker->Play();
    Seconds(0.25f);
    Audio::SetPaused(true);
    EXPECT_TRUE(Audio::IsPaused());
    speaker->PlayOneShot(speaker->clip);  // starts held
    // Far longer than either sound, so both would have ended if paused time counted.
    Seconds(2);
    EXPECT_TRUE(speaker->isPlaying()) << "a paused game keeps its sources' state";
    EXPECT_TRUE(music->isPlaying());
    Audio::SetPaused(false);
    Seconds(0.2f);
    EXPECT_TRUE(speaker->isPlaying());
    Seconds(0.1f);  // the clip: 0.55 s played; the one-shot: 0.3 s
    EXPECT_TRUE(speaker->isPlaying());
    // The one-shot reaches 0.55 s and ends. Until then it alone kept isPlaying true, since the
    // clip had already run out.
    Seconds(0.25f);
    EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(AudioTest, SourcesPauseStopLayOneShotsAndFallSilentWhenDeactivated) {
    speaker->Play();
    Seconds(0.25f);
    speaker->Pause();
    // Pausing one source makes isPlaying false, whereas the global pause leaves it true.
    EXPECT_FALSE(speaker->isPlaying());
    EXPECT_TRUE(speaker->IsPaused());
    Seconds(1);
    speaker->UnPause();
    // 0.25 s before the pause and 0.2 s now make 0.45 s of 0.5; the next 0.1 s ends it. The paused
    // second counts for nothing.
    Seconds(0.2f);
    EXPECT_TRUE(speaker->isPlaying()) << "goes on from where it was held";
    Seconds(0.1f);
    EXPECT_FALSE(speaker->isPlaying());

    speaker->PlayOneShot(music->clip, 0.5f);
    EXPECT_TRUE(speaker->isPlaying());
    EXPECT_TRUE(Audio::PlayLog().back().oneShot);
    EXPECT_FLOAT_EQ(Audio::PlayLog().back().volume, 0.5f);
    // Stop silences one-shots as well as the source's own clip; this one had most of its 0.75 s
    // left.
    speaker->Stop();
    EXPECT_FALSE(speaker->isPlaying());

    world.Find("Music")->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    size_t before = Audio::PlayLog().size();
    world.Find("Music")->SetActive(true);
    EXPECT_TRUE(music->isPlaying()) << "playOnAwake plays on each activation";
    EXPECT_EQ(Audio::PlayLog().size(), before + 1);
}

TEST(AudioClipFiles, ABadClipReferenceRefusesTheSceneWithAClearMessage) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // The text file and the fake Ogg do exist on disk, so their refusals come from the extension
    // and the contents, not from a missing file.
    const Case cases[] = {
        {"audio/missing.wav", "missing.wav"},
        {"../outside.wav", "relative to the data folder"},
        {"audio/notes.txt", "neither a .wav nor an .ogg"},
        {"audio/fake.ogg", "not an Ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SceneTestWorld world;
        world.Write("audio/fake.ogg", "this is no sound");
        world.Write("audio/notes.txt", "hello");
        EXPECT_FALSE(world.LoadScene(std::string(R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": ")") +
                                     c.path + R"("}]}]})"));
        EXPECT_NE(world.engine->FatalMessage().find(c.expected), std::string::npos) << world.engine->FatalMessage();
    }
}

// The mixer path, on SDL's dummy driver (which plays in wall-clock time, so only state is checked).
TEST_F(AudioTest, TheMixerOutputLoadsPlaysGrowsChannelsAndPauses) {
    // Must be set before the device opens, because SDL picks its driver then. The last argument
    // replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!SdlAudio::Open(false, true)) GTEST_SKIP() << "SDL_mixer could not open the dummy driver here";
    ASSERT_FALSE(Audio::IsNullOutput());
    std::string error;
    auto beep = AudioClips::Load("audio/beep.wav", error);
    ASSERT_TRUE(beep) << error;
    // Looping keeps the half-second clip from running out in real time between Play and the
    // checks.
    speaker->loop = true;
    speaker->Play();
    EXPECT_NEAR(beep->length, 0.5f, 1e-3f) << "decoded by the mixer";
    EXPECT_TRUE(speaker->isPlaying());
    std::vector<int> voices;
    voices.reserve(20);
    // SDL_mixer starts with 8 channels, so 20 looping voices on top of the speaker's pass only if
    // more are allocated.
    for (int i = 0; i < 20; ++i) voices.push_back(Audio::Backend().Play(*beep, 0.2f, true));
    for (int v : voices) EXPECT_TRUE(Audio::Backend().IsVoicePlaying(v)) << "a channel for every playing sound";
    Audio::SetPaused(true);
    EXPECT_TRUE(speaker->isPlaying());
    Audio::SetPaused(false);
    speaker->Stop();
    EXPECT_FALSE(speaker->isPlaying());
    for (int v : voices) Audio::Backend().Stop(v);
    SdlAudio::Close();
    EXPECT_TRUE(Audio::IsNullOutput());
}

}  // namespace

// The sound device opens after the first frames: music that started on the null output goes on on the device.
TEST_F(AudioTest, ALoopingSourceMovesToAnOutputThatArrivesLate) {
    ASSERT_TRUE(music->isPlaying());
    // Gives the speaker a sound that isn't looping, which must not come back on the new output.
    speaker->PlayOneShot(music->clip);
    world.Find("Speaker")->SetActive(false);
    Audio::UseBackend(nullptr);  // a fresh output knows none of the old voices
    EXPECT_FALSE(music->isPlaying());
    // Taken after the swap, so the comparison below counts just what the two moves start.
    size_t before = Audio::PlayLog().size();
    music->MoveToCurrentOutput();
    speaker->MoveToCurrentOutput();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(speaker->isPlaying());
    // One new entry for two calls: the looping music was started again, and the inactive speaker
    // with its one-shot was not.
    ASSERT_EQ(Audio::PlayLog().size(), before + 1);
    EXPECT_TRUE(Audio::PlayLog().back().loop);
}
