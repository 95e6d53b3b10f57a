/*
 * Plays a random clip on one shared audio source, with three rules deciding when a request gets
 * through: time passed, requests counted, or time spent idle. Awake finds the source, Start makes
 * this voice the shared one and starts its idle watch on a separate runner object, and OnDestroy
 * undoes both. The shared voice and the runner are kept in per-engine state, and the behaviours
 * reach the source through it, not through the DollVoice that holds them. While no voice is
 * shared, Say returns at once and changes nothing.
 */
#include "core/DollVoice.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace {
// A bare component that owns the inactivity watches of every voice: destroying its object stops them all.
class SequenceRunner : public Component {
    COMPONENT_TYPE(SequenceRunner)
};

// The running engine's shared voice and the runner of its watches.
struct Voices {
    DollVoice* dollVoice = nullptr;
    Ref<SequenceRunner> runner;
};
Voices& State() { return Engine::Current().State<Voices>(); }

Ref<SequenceRunner>& RunnerRef() { return State().runner; }

SequenceRunner* EnsureRunner() {
    Ref<SequenceRunner>& runner = RunnerRef();
    if (!runner) {
        SceneObject* o = Engine::Current().CreateObject("DollVoiceRunner");
        runner = Ref<SequenceRunner>(o->AddComponent<SequenceRunner>());
    }
    return runner.Get();
}
}  // namespace

DEFINE_TYPE(SequenceRunner, TypeBuilder<SequenceRunner>("SequenceRunner").Base<Component>())

const TypeInfo& DollVoice::RunnerType() { return SequenceRunner::Type(); }

DEFINE_TYPE(DollVoice, TypeBuilder<DollVoice>("DollVoice")
                           .Base<Component>()
                           .Field("angry", &DollVoice::angry)
                           .Field("ugu", &DollVoice::ugu)
                           .Field("boring", &DollVoice::boring)
                           .Field("fun", &DollVoice::fun))

const StructInfo& DollVoice::VoiceBeh::Struct() {
    static const StructInfo info = StructBuilder<VoiceBeh>("DollVoice.VoiceBeh").Field("audios", &VoiceBeh::audios, CanBeEmpty).Build();
    return info;
}

const StructInfo& DollVoice::OneInTime::Struct() {
    // The inherited clips are listed again because this builder is given no base to take them
    // from.
    static const StructInfo info = StructBuilder<OneInTime>("DollVoice.OneInTime")
                                       .Field("audios", &VoiceBeh::audios, CanBeEmpty)
                                       .Field("timer", &OneInTime::timer)
                                       .Build();
    return info;
}

const StructInfo& DollVoice::OneInCount::Struct() {
    static const StructInfo info = StructBuilder<OneInCount>("DollVoice.OneInCount")
                                       .Field("audios", &VoiceBeh::audios, CanBeEmpty)
                                       .Field("countMax", &OneInCount::countMax)
                                       .Build();
    return info;
}

const StructInfo& DollVoice::OneInNoActiv::Struct() {
    static const StructInfo info = StructBuilder<OneInNoActiv>("DollVoice.OneInNoActiv")
                                       .Field("audios", &VoiceBeh::audios, CanBeEmpty)
                                       .Field("timeGap", &OneInNoActiv::timeGap)
                                       .Build();
    return info;
}

DollVoice* DollVoice::VoiceBeh::dollVoice() { return State().dollVoice; }

std::shared_ptr<AudioClip> DollVoice::VoiceBeh::GetAudioClip() {
    DollVoice* voice = dollVoice();
    AudioSource* source = voice ? voice->audioSource.Get() : nullptr;
    if (!source || audios.empty()) return nullptr;
    std::shared_ptr<AudioClip> clip = audios[static_cast<size_t>(Random::Range(0, static_cast<int>(audios.size())))];
    source->clip = clip;
    return clip;
}

bool DollVoice::VoiceBeh::PlayClip() {
    // A clip comes back only if the shared voice and its source exist, so the next line needs no
    // null checks.
    if (!GetAudioClip()) return false;
    dollVoice()->audioSource->Play();
    return true;
}

void DollVoice::OneInTime::Say() {
    if (!dollVoice()) return;
    const float now = Time::time();
    timeGap = now - lastSay;
    // A lastSay of 0 means nothing has been said yet, so the first request passes at once. With
    // timer 5 and a clip at second 12, a request at 17 is refused (the gap must exceed 5) and one
    // at 17.5 speaks.
    if (lastSay == 0 || timeGap > timer) {
        // A failed attempt leaves lastSay alone, so the next request may try again without
        // waiting.
        if (!PlayClip()) return;
        Log::Info("Saying sumphink");
        lastSay = now;
    }
}

void DollVoice::OneInCount::Say() {
    if (!dollVoice()) return;
    if (count >= countMax) {
        count = 0;
        if (PlayClip()) Log::Info("Saying sumphink");
    }
    // The speaking request also counts towards the next round: with countMax 20, requests 21 and
    // 41 speak.
    ++count;
}

void DollVoice::OneInNoActiv::Say() {
    if (!dollVoice()) return;
    PlayClip();
    // Reset even when nothing played, so the watch waits a full timeGap before its next try.
    nowTimeGap = 0;
}

Sequence DollVoice::OneInNoActiv::LookActivity() {
    for (;;) {
        nowTimeGap += Time::deltaTime();
        // A one-shot flag: set from outside, it restarts the idle time and is cleared here, so
        // each new activity must set it again.
        if (activity) {
            nowTimeGap = 0;
            activity = false;
        }
        if (nowTimeGap >= timeGap) Say();
        // Hands control back until the next frame; without it the endless loop would never return.
        co_await NextFrame();
    }
}

SceneObject* DollVoice::Runner() {
    SequenceRunner* r = RunnerRef().Get();
    return r ? r->Owner() : nullptr;
}

void DollVoice::Awake() {
    audioSource = Ref<AudioSource>(GetComponent<AudioSource>());
    if (!audioSource) Log::Error("DollVoice on object " + Name() + " has no AudioSource: the doll stays silent");
}

void DollVoice::Start() {
    // Set before the watch starts, so that its Say finds a voice.
    State().dollVoice = this;
    EnsureRunner()->StartSequence(boring.LookActivity());
}

void DollVoice::OnDestroy() {
    // An older voice that goes must not clear the place of one that started later.
    if (State().dollVoice == this) State().dollVoice = nullptr;
    if (SequenceRunner* r = RunnerRef().Get()) {
        // The watches point into the voices; they stop now, not at the end of the frame with the object.
        r->StopAllSequences();
        Engine::Current().Destroy(r->Owner());
        // Lets the next Start create a new runner instead of using the one being destroyed.
        RunnerRef().Reset();
    }
}
