// The sound switch, its listeners and buttons, named sounds and the gated playback helpers.
#include "../appearance/DressUpFixture.h"
#include "app/Registration.h"
#include "core/DollVoice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "saves/PrefKeys.h"
#include "sound/AudioS.h"
#include "sound/AudioUtils.h"
#include "sound/BtnMusic.h"
#include "sound/CameraAudioListner.h"
#include "sound/Music.h"
#include "sound/MusicEnable.h"
#include "sound/MyAudioSettings.h"
#include "sound/PreloaderMusic.h"
#include "sound/SoudsStarter.h"

namespace {

// Checks the sound switch from its stored setting through to what is heard and shown: presses and
// direct calls change the stored value, and the tests read back icons, volumes, the global pause
// and the play log. Objects with references are built inactive, wired, then activated, so their
// components start fully set up. The MusicEnable singleton outlives the objects of a test, so
// teardown destroys every root and requires an empty listener list. Settings are written before
// the component or cached state that reads them.
class SoundSettingsTest : public DressUpFixture {
protected:
    void TearDown() override {
        // Every listener that ends takes itself off the switch: none is left once every object is gone.
        std::vector<SceneObject*> roots;
        // Roots are gathered first and destroyed afterwards, so the walk over the engine's objects
        // never runs while they are being removed.
        engine->ForEachObject([&](SceneObject* o) {
            if (!o->Parent()) roots.push_back(o);
        });
        for (SceneObject* o : roots) engine->Destroy(o);
        // The frame lets the destruction run its course before the list is checked. A listener
        // that is not a scene object gets no help from this: a test that adds one must remove it
        // itself.
        Frames(1);
        EXPECT_TRUE(MusicEnable::Inst().allListners.empty());
        DressUpFixture::TearDown();
    }
    // The object stays inactive until both icons are assigned, because the button sets them as
    // soon as it learns the switch's state.
    BtnMusic* MakeButton() {
        SceneObject* o = Make("BtnMusic", nullptr, false);
        auto* b = o->AddComponent<BtnMusic>();
        b->onIcon = Ref<SceneObject>(Make("On", o));
        b->offIcon = Ref<SceneObject>(Make("Off", o));
        o->SetActive(true);
        return b;
    }
    AudioSource* MakeSource(const std::string& name, const std::shared_ptr<AudioClip>& clip = nullptr) {
        SceneObject* o = Make(name, nullptr, false);
        auto* s = o->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = clip;
        o->SetActive(true);
        return s;
    }
    // The default of -1 keeps "never stored" apart from a stored 0, so a press that writes nothing
    // can't pass for sound off.
    static int Muz() { return Preferences::GetInt(PrefKeys::muz, -1); }
};

// Keeps one entry per notification, so a test can check how often the listener was called as well
// as the state it saw.
struct CountingListener : MusicEnable::IListner {
    std::vector<bool> seen;
    void OnChange(MusicEnable& m) override { seen.push_back(m.IsSoundEnabled()); }
};

TEST_F(SoundSettingsTest, SoundButtonFlipsTheSwitchTheIconsAndTheGlobalPause) {
    BtnMusic* button = MakeButton();
    Make("Camera")->AddComponent<CameraAudioListner>();
    Frames(1);
    EXPECT_TRUE(button->onIcon->ActiveSelf());
    EXPECT_FALSE(button->offIcon->ActiveSelf());
    EXPECT_FALSE(Audio::IsPaused());

    // Sound starts on, so the first press stores 0 and the next two alternate. The on icon follows
    // the switch; the off icon and the global pause must be its opposite after each press.
    const struct {
        int muz;
        bool on;
    } presses[] = {{0, false}, {1, true}, {0, false}};
    for (auto& p : presses) {
        button->onClick();
        EXPECT_EQ(Muz(), p.muz);
        EXPECT_EQ(button->onIcon->ActiveSelf(), p.on);
        EXPECT_EQ(button->offIcon->ActiveSelf(), !p.on);
        EXPECT_EQ(Audio::IsPaused(), !p.on);
    }
}

TEST_F(SoundSettingsTest, ListenersLearnTheStateWhenTheyRegister) {
    // Stored before the button exists and with no press afterwards, so the off icon can only come
    // from the state handed over at registration.
    Preferences::SetInt(PrefKeys::muz, 0);
    BtnMusic* button = MakeButton();
    Frames(1);
    EXPECT_FALSE(button->onIcon->ActiveSelf());
    EXPECT_TRUE(button->offIcon->ActiveSelf());

    CountingListener listener;
    MusicEnable& m = MusicEnable::Inst();
    m.AddListener(&listener);
    // The second registration of the same listener must add nothing: one false is recorded in all,
    // and the later change to on adds a single true.
    m.AddListener(&listener);
    EXPECT_EQ(listener.seen, (std::vector<bool>{false}));
    m.IsSoundEnabled(true);
    EXPECT_EQ(listener.seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(button->onIcon->ActiveSelf());
    m.RemoveListener(&listener);
    // A notification sent after the removal must leave the record at its two entries. The removal
    // also matters for teardown, as the listener lives on this test's stack.
    m.Notify();
    EXPECT_EQ(listener.seen.size(), 2u);
}

TEST_F(SoundSettingsTest, AudioSSetsVolumesAndTheIconFromMuz) {
    AudioSource* music = MakeSource("Music");
    AudioSource* gone = MakeSource("Gone");
    SceneObject* o = Make("SoundSwitch", nullptr, false, true);
    o->AddComponent<AudioSource>()->playOnAwake = false;
    auto* image = o->AddComponent<Image>();
    auto* btn = o->AddComponent<Button>();
    auto* s = o->AddComponent<AudioS>();
    s->allAudioSources = {Ref<AudioSource>(music), Ref<AudioSource>(gone)};
    s->icons = {MakeSprite("on"), MakeSprite("off")};
    s->btn_muz = Ref<Button>(btn);
    // Activation alone must set the instance, volumes and icon: the checks that follow run no
    // frame in between. The object's own source gets the volume too, although it is not in the
    // list.
    o->SetActive(true);
    EXPECT_EQ(AudioS::instance(), s);

    // Fresh install: sound on.
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    EXPECT_FLOAT_EQ(o->GetComponent<AudioSource>()->volume, 0.4f);
    EXPECT_EQ(image->sprite->path, "on");

    // The list still holds a reference to this source when the switch is pressed, so changing
    // volumes must cope with an entry whose object is gone.
    engine->Destroy(gone->Owner());
    Frames(1);
    s->BtnMusic();
    EXPECT_EQ(Muz(), 0);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_FLOAT_EQ(o->GetComponent<AudioSource>()->volume, 0.0f);
    EXPECT_EQ(image->sprite->path, "off");

    AudioSource* late = MakeSource("Late");
    s->addNewAudioSource(late);
    s->addNewAudioSource(late);
    // Three is the two entries from the setup, the destroyed one included, plus a single entry for
    // the source that was added twice.
    EXPECT_EQ(s->allAudioSources.size(), 3u);
    // A source added while sound is off is silenced on joining, without waiting for the next
    // press.
    EXPECT_FLOAT_EQ(late->volume, 0.0f);
    s->BtnMusic();
    EXPECT_EQ(Muz(), 1);
    EXPECT_FLOAT_EQ(late->volume, 0.4f);
    s->removeAudioSource(late);
    EXPECT_EQ(s->allAudioSources.size(), 2u);

    // A second one doesn't take the instance while the first lives.
    Make("Other")->AddComponent<AudioS>();
    EXPECT_EQ(AudioS::instance(), s);
}

TEST_F(SoundSettingsTest, OldToggleChangesTheSwitchOnlyThreeTimes) {
    Preferences::SetInt(PrefKeys::muz, 0);
    auto* music = Make("Music")->AddComponent<Music>();
    // The stored value starts at 0, yet the first press leaves it at 0 instead of flipping it to
    // 1. The presses therefore don't simply invert what is stored.
    for (int expected : {0, 1, 0}) {
        music->BtnSound();
        EXPECT_EQ(Muz(), expected);
    }
    EXPECT_EQ(log.CountExact(LogLevel::Info, "MusOff"), 0);
    // Set to 1 by hand so that a write of 0 by the fourth press would show. That press leaves the
    // setting alone, but still clears the component's own flag and logs its line once.
    Preferences::SetInt(PrefKeys::muz, 1);
    music->BtnSound();
    EXPECT_EQ(Muz(), 1);
    EXPECT_FALSE(music->on);
    EXPECT_EQ(log.CountExact(LogLevel::Info, "MusOff"), 1);
}

TEST_F(SoundSettingsTest, NamedSoundsPlayTheirSourceAndAMissingNameIsAnError) {
    auto clip = MakeClip("back");
    AudioSource* source = MakeSource("BackSound", clip);
    auto* sounds = Make("Sounds")->AddComponent<SoudsStarter>();
    sounds->pairs = {{"back", Ref<AudioSource>(source)}};

    // Names match by exact case. A miss logs an error and plays nothing, and the same table still
    // serves the correct name afterwards.
    sounds->Play("Back");
    EXPECT_EQ(log.CountExact(LogLevel::Error, "Sound with name 'Back' was not found!"), 1);
    EXPECT_TRUE(Audio::PlayLog().empty());
    sounds->Play("back");
    EXPECT_EQ(Plays(clip), 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundSettingsTest, NestedConfigLoadsFromSceneFilesAndFollowsCopies) {
    RegisterComponentTypes();
    MakeClip("angry");
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Sound.json") << R"({"objects": [
        {"name": "Bg", "components": [{"type": "AudioSource", "playOnAwake": false}]},
        {"name": "Fx", "components": [{"type": "SoudsStarter", "pairs": [{"name": "back", "audioSource": "Bg"}]}]},
        {"name": "Girl", "components": [{"type": "AudioSource", "playOnAwake": false},
            {"type": "DollVoice", "angry": {"audios": ["audio/angry.wav"], "timer": 5}, "ugu": {"countMax": 3},
             "boring": {"timeGap": 12}}]}]})";
    ASSERT_TRUE(engine->LoadFirstScene((dir / "scenes" / "Sound.json").string())) << engine->FatalMessage();

    auto* fx = engine->Find("Fx")->GetComponent<SoudsStarter>();
    ASSERT_EQ(fx->pairs.size(), 1u);
    EXPECT_EQ(fx->pairs[0].name, "back");
    // The scene data gives only the object's name; loading has to turn it into a reference to that
    // object's AudioSource.
    EXPECT_EQ(fx->pairs[0].audioSource.Get(), engine->Find("Bg")->GetComponent<AudioSource>());
    auto* voice = engine->Find("Girl")->GetComponent<DollVoice>();
    ASSERT_EQ(voice->angry.audios.size(), 1u);
    EXPECT_EQ(voice->angry.audios[0]->path, "audio/angry.wav");
    EXPECT_FLOAT_EQ(voice->angry.timer, 5);
    EXPECT_EQ(voice->ugu.countMax, 3);
    EXPECT_FLOAT_EQ(voice->boring.timeGap, 12);
    // The data has no "fun" block, so its fields keep their defaults.
    EXPECT_FLOAT_EQ(voice->fun.timer, 0);

    // A copied tree's sound table points at the copy's own source.
    SceneObject* picture = Make("Picture");
    // The source sits inside the tree that gets copied. If the reference were copied as it is, the
    // copy would play the original's source.
    auto* own = Make("Sound", picture)->AddComponent<AudioSource>();
    picture->AddComponent<SoudsStarter>()->pairs = {{"back", Ref<AudioSource>(own)}};
    SceneObject* copy = engine->Instantiate(*picture);
    EXPECT_EQ(copy->GetComponent<SoudsStarter>()->pairs[0].audioSource.Get(), copy->Child(0)->GetComponent<AudioSource>());
}

TEST_F(SoundSettingsTest, PreloaderMusicSurvivesSceneLoads) {
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Next.json") << R"({"objects": []})";
    std::ofstream(dir / "scenes" / "First.json") << R"({"objects": []})";
    RegisterComponentTypes();
    ASSERT_TRUE(engine->LoadFirstScene((dir / "scenes" / "First.json").string()));
    Make("MusicObject")->AddComponent<PreloaderMusic>();
    Frames(1);
    // Both scenes are empty, so the object can be found afterwards only if it outlived the change.
    // The active scene's name is checked first to prove that the change took place.
    engine->LoadScene("Next");
    Frames(1);
    EXPECT_EQ(engine->ActiveScene()->Name(), "Next");
    EXPECT_NE(engine->Find("MusicObject"), nullptr);
}

TEST_F(SoundSettingsTest, PlaybackHelpersFollowTheSoundFlag) {
    auto clip = MakeClip("click");
    AudioSource* source = MakeSource("Ui");
    // The off pass comes first, while nothing has yet raised the source's loop flag, so a false
    // there shows that the looping helper did nothing.
    for (bool on : {false, true}) {
        Preferences::SetInt(PrefKeys::sound, on ? 1 : 0);
        // Drops the cached settings so that the flag just stored is read again; otherwise the
        // second pass could still work with the first one's value.
        MyAudioSettings::State().areSettingsLoaded = false;
        Audio::ClearPlayLog();
        AudioUtils::PlaySound(source, clip, 0.5f);
        AudioUtils::PlayRandomSound(source, {clip});
        AudioUtils::StartLoopingSound(source, clip);
        // The log was cleared for this pass, so 3 means one play from each of the three helpers.
        EXPECT_EQ(Plays(clip), on ? 3 : 0) << on;
        EXPECT_EQ(source->loop, on) << on;
    }
    AudioUtils::StopLooping(source);
    EXPECT_FALSE(source->loop);

    MyAudioSettings::IsMusicOn(false);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::music, -1), 0);
    // Clearing the cache again makes the getter answer from the stored 0 and not from what the
    // setter left in memory.
    MyAudioSettings::State().areSettingsLoaded = false;
    EXPECT_FALSE(MyAudioSettings::IsMusicOn());
}

}  // namespace
