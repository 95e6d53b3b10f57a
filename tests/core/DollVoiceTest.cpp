// The doll's voice: how often each behaviour speaks, the shared audio source and the shared watch runner.
#include <cmath>

#include "../appearance/DressUpFixture.h"
#include "core/DollVoice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace {

// Fixture for tests of one or two voices in a bare scene. Each behaviour gets a clip of its own,
// so counting the plays of a clip tells which behaviour spoke; Sayings() counts the log line as a
// second witness.
class DollVoiceTest : public DressUpFixture {
protected:
    void SetUp() override {
        DressUpFixture::SetUp();
        angryClip = MakeClip("angry");
        uguClip = MakeClip("ugu");
        boringClip = MakeClip("boring");
        funClip = MakeClip("fun");
    }
    void TearDown() override {
        // Every voice that ends clears the shared one behind it: none is left once every object is gone.
        std::vector<SceneObject*> roots;
        engine->ForEachObject([&](SceneObject* o) {
            if (!o->Parent()) roots.push_back(o);
        });
        // Roots are gathered first and destroyed afterwards, so the walk over the objects is
        // finished before any of them goes. The frame and the check need the engine, so the base
        // TearDown comes last.
        for (SceneObject* o : roots) engine->Destroy(o);
        Frames(1);
        EXPECT_EQ(DollVoice::VoiceBeh::dollVoice(), nullptr);
        DressUpFixture::TearDown();
    }
    // Builds the object inactive and activates it only once the clips and the 5 s timer are set,
    // so the voice never wakes half configured. Callers run at least a frame before the first
    // Say(), which lets the voice start and become the shared one.
    DollVoice* MakeVoice(const std::string& name) {
        SceneObject* o = Make(name, nullptr, false);
        auto* source = o->AddComponent<AudioSource>();
        source->playOnAwake = false;
        auto* voice = o->AddComponent<DollVoice>();
        voice->angry.audios = {angryClip};
        voice->angry.timer = 5;
        voice->ugu.audios = {uguClip};
        voice->boring.audios = {boringClip};
        voice->fun.audios = {funClip};
        o->SetActive(true);
        return voice;
    }
    // Runs frames of `dt` until `seconds` of game time have passed.
    void Run(float seconds, float dt = 0.5f) { Frames(static_cast<int>(std::lround(seconds / dt)), dt); }
    int Sayings() const { return log.CountExact(LogLevel::Info, "Saying sumphink"); }

    std::shared_ptr<AudioClip> angryClip, uguClip, boringClip, funClip;
};

TEST_F(DollVoiceTest, OneInTimeSpeaksAtOnceAndThenAtMostOncePerTimer) {
    DollVoice* voice = MakeVoice("Girl");
    Run(1);
    voice->angry.Say();
    EXPECT_EQ(Plays(angryClip), 1);
    EXPECT_EQ(Sayings(), 1);
    EXPECT_EQ(voice->audioSource->clip, angryClip);
    EXPECT_TRUE(voice->audioSource->isPlaying());

    Run(1);
    voice->angry.Say();
    EXPECT_EQ(Plays(angryClip), 1);
    // The last spoken request is now 1 + 5 = 6 s old, past the 5 s timer; the refused one above
    // came after only 1 s.
    Run(5);
    voice->angry.Say();
    EXPECT_EQ(Plays(angryClip), 2);
    EXPECT_EQ(Sayings(), 2);
}

TEST_F(DollVoiceTest, OneInCountSpeaksOnTheRequestAfterCountMax) {
    DollVoice* voice = MakeVoice("Girl");
    Frames(1);
    std::vector<int> spokenAt;
    // No frame runs inside the loop, so only the number of requests can matter. Requests 1 to 20
    // are silent and 21 speaks; then 22 to 40 are silent, one fewer, and 41 speaks.
    for (int request = 1; request <= 41; ++request) {
        const int before = Plays(uguClip);
        voice->ugu.Say();
        if (Plays(uguClip) > before) spokenAt.push_back(request);
    }
    EXPECT_EQ(spokenAt, (std::vector<int>{21, 41}));
    EXPECT_EQ(Sayings(), 2);
}

TEST_F(DollVoiceTest, OneInNoActivSpeaksAfterTheIdleGapOnTheGameClock) {
    DollVoice* voice = MakeVoice("Girl");
    // An equip every 20 s keeps it quiet.
    for (int i = 0; i < 5; ++i) {
        voice->boring.activity = true;
        Run(20);
    }
    EXPECT_EQ(Plays(boringClip), 0);

    voice->boring.activity = true;
    // This frame takes in the activity flag, and the idle gap is measured from its end: 29.5 s is
    // still silent, 30 s speaks. The next 30 s speak again with no new activity.
    Frames(1, 0.5f);  // the frame of the last equip
    Run(29.5f);
    EXPECT_EQ(Plays(boringClip), 0);
    Run(0.5f);
    EXPECT_EQ(Plays(boringClip), 1);
    Run(30);
    EXPECT_EQ(Plays(boringClip), 2);

    // Game time, not real time: a halved clock takes twice as many frames.
    Time::SetTimeScale(0.5f);
    // Run() counts unscaled seconds here: 118 frames of 0.5 s at half speed make 29.5 s of game
    // time, and the next two frames complete the 30.
    Run(59);
    EXPECT_EQ(Plays(boringClip), 2);
    Run(1);
    EXPECT_EQ(Plays(boringClip), 3);
    Time::SetTimeScale(1);
}

TEST_F(DollVoiceTest, EveryBehaviourPlaysOnTheVoiceThatStartedLastAndANewClipCutsTheOldOne) {
    DollVoice* girl = MakeVoice("Girl");
    // The frame lets the girl start before the boy exists, so he is the later one and takes over
    // as the shared voice.
    Frames(1);
    DollVoice* boy = MakeVoice("Boy");
    Run(1);
    EXPECT_EQ(DollVoice::VoiceBeh::dollVoice(), boy);

    girl->angry.Say();
    ASSERT_EQ(Audio::PlayLog().size(), 1u);
    EXPECT_EQ(Audio::PlayLog().back().source, boy->Owner()->Path());
    girl->fun.Say();
    EXPECT_EQ(boy->audioSource->clip, funClip);
    EXPECT_TRUE(boy->audioSource->isPlaying());
    EXPECT_FALSE(girl->audioSource->isPlaying());
    Frames(1);
    EXPECT_TRUE(boy->audioSource->isPlaying());
}

TEST_F(DollVoiceTest, DestroyingAVoiceStopsEveryWatchUntilTheNextVoiceStarts) {
    // The boy is made first so that the girl holds the shared voice; destroying her then leaves a
    // living voice with nothing to speak through.
    DollVoice* boy = MakeVoice("Boy");
    DollVoice* firstGirl = MakeVoice("Girl");
    Frames(1);
    SceneObject* runner = DollVoice::Runner();
    ASSERT_NE(runner, nullptr);

    engine->Destroy(firstGirl->Owner());
    Frames(1);
    EXPECT_EQ(DollVoice::Runner(), nullptr);
    EXPECT_EQ(DollVoice::VoiceBeh::dollVoice(), nullptr);
    // No shared voice: requests are ignored.
    boy->angry.Say();
    boy->ugu.Say();
    EXPECT_TRUE(Audio::PlayLog().empty());

    DollVoice* girl = MakeVoice("Girl");
    // 31 s covers one 30 s idle gap with a second to spare for starting, and is too short for a
    // second saying.
    Run(31);
    EXPECT_EQ(Plays(boringClip), 1);  // the new girl's watch only: the boy's stopped with the old runner
    EXPECT_EQ(DollVoice::VoiceBeh::dollVoice(), girl);
}

TEST_F(DollVoiceTest, BehaviourWithoutClipsStaysSilent) {
    DollVoice* voice = MakeVoice("Girl");
    // Only the list of the behaviour under test is emptied. The request must end before the log
    // line as well as before the play.
    voice->angry.audios.clear();
    Frames(1);
    voice->angry.Say();
    EXPECT_TRUE(Audio::PlayLog().empty());
    EXPECT_EQ(Sayings(), 0);
}

}  // namespace
