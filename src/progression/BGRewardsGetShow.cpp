/*
 * Plays the fly-in of a won reward: its picture grows in place, flies to a showing spot, then
 * shrinks into the awards button. Awake copies the scene references into state held by the engine,
 * and the static accessors hand them to the rewards. ShowNewBGReward and ShowReward pick an entry,
 * whose Show starts the animation on a separate runner object. Animator flags carry the result to
 * the city panel and the button, and CloseClick clears the button's flag again. OpenReward sets
 * the panel's flags with no flight.
 */
#include "progression/BGRewardsGetShow.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleEffect.h"

DEFINE_TYPE(CorRunner, TypeBuilder<CorRunner>("CorRunner").Base<Component>())

DEFINE_TYPE(BGRewardsGetShow, TypeBuilder<BGRewardsGetShow>("BGRewardsGetShow")
                                  .Base<Component>()
                                  .Field("placeForRewardShowPublic", &BGRewardsGetShow::placeForRewardShowPublic)
                                  .Field("buttonAwardsPublic", &BGRewardsGetShow::buttonAwardsPublic)
                                  .Field("buttonAwardsAnimPublic", &BGRewardsGetShow::buttonAwardsAnimPublic)
                                  .Field("particlePublic", &BGRewardsGetShow::particlePublic)
                                  .Field("rewards", &BGRewardsGetShow::rewards, CanBeEmpty)
                                  .Method("ShowNewBGReward", &BGRewardsGetShow::ShowNewBGReward)
                                  .Method("OpenReward", &BGRewardsGetShow::OpenReward)
                                  .Method("ShowReward", &BGRewardsGetShow::ShowReward)
                                  .Method("CloseClick", &BGRewardsGetShow::CloseClick))

const StructInfo& BGRewardsGetShow::Reward::Struct() {
    static const StructInfo info = StructBuilder<Reward>("BGRewardsGetShow.Reward")
                                       .Field("rewardObject", &Reward::rewardObject)
                                       .Field("cityPanel", &Reward::cityPanel, CanBeNull)
                                       .Build();
    return info;
}

namespace {
bool InRange(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

// One instance per engine, reached through Shared(). Awake overwrites the first four fields, so
// the panel that woke last supplies them.
struct RewardShow {
    Vec3 placeForRewardShow;
    Ref<SceneObject> buttonAwards;
    Ref<Animator> buttonAwardsAnim;
    Ref<ParticleEffect> particle;
    Ref<CorRunner> corRunner;
};
RewardShow& Shared() { return Engine::Current().State<RewardShow>(); }
}  // namespace

Vec3& BGRewardsGetShow::placeForRewardShow() { return Shared().placeForRewardShow; }
Ref<SceneObject>& BGRewardsGetShow::buttonAwards() { return Shared().buttonAwards; }
Ref<Animator>& BGRewardsGetShow::buttonAwardsAnim() { return Shared().buttonAwardsAnim; }
Ref<ParticleEffect>& BGRewardsGetShow::particle() { return Shared().particle; }

// Made on first use and again after OnDestroy has cleared the reference. Fly-ins run on this
// object, so hiding the panel does not deactivate their host.
CorRunner* BGRewardsGetShow::corRunner() {
    Ref<CorRunner>& runner = Shared().corRunner;
    if (!runner) {
        SceneObject* o = Engine::Current().CreateObject("BGRewardsGetShowRunner");
        runner = o->AddComponent<CorRunner>();
    }
    return runner.Get();
}

void BGRewardsGetShow::Awake() {
    // The position is copied once, so moving the spot later does not change the flight; the button
    // is kept as a reference and its position is read during the flight.
    if (SceneObject* spot = placeForRewardShowPublic.Get()) placeForRewardShow() = spot->GetTransform().Position();
    else Log::Error("BGRewardsGetShow on object " + Name() + ": placeForRewardShowPublic is not set; rewards fly to the origin");
    buttonAwards() = buttonAwardsPublic;
    buttonAwardsAnim() = buttonAwardsAnimPublic;
    particle() = particlePublic;
    for (auto& r : rewards) r.LocalScaleInZero();
}

// Running fly-ins use the entries of `rewards` through `this`, so their host is destroyed along
// with this component.
void BGRewardsGetShow::OnDestroy() {
    Ref<CorRunner>& runner = Shared().corRunner;
    if (CorRunner* r = runner.Get()) Engine::Current().Destroy(r->Owner());
    runner.Reset();
}

void BGRewardsGetShow::ShowNewBGReward(int index) {
    if (!InRange(index, rewards.size())) {
        // Past the end every reward has been won: there is nothing left to fly in.
        const std::string why = "BGRewardsGetShow: reward " + std::to_string(index) + " is not one of the " +
                                std::to_string(rewards.size()) + " rewards; no fly-in";
        // A negative index is a caller's mistake, while one past the end is normal: with 3
        // rewards, index 3 is only noted. Either way the panel is not activated.
        if (index < 0) Log::Error(why);
        else Log::Info(why);
        return;
    }
    Owner()->SetActive(true);
    rewards[static_cast<size_t>(index)].Show();
}

void BGRewardsGetShow::OpenReward(int index) {
    // The city check marks the fly-ins one entry behind the panel, so it asks for -1 by design.
    if (InRange(index, rewards.size())) rewards[static_cast<size_t>(index)].OpenReward();
}

// Plays the fixed entry at index 2, hence the need for three rewards. Unlike ShowNewBGReward it
// does not activate the panel.
void BGRewardsGetShow::ShowReward() {
    if (rewards.size() < 3) {
        Log::Error("BGRewardsGetShow on object " + Name() + ": ShowReward plays reward 2, but there are only " +
                   std::to_string(rewards.size()) + " rewards");
        return;
    }
    rewards[2].Show();
}

void BGRewardsGetShow::CloseClick() {
    Owner()->SetActive(false);
    if (Animator* anim = buttonAwardsAnim().Get()) anim->SetBool("GetReward", false);
}

// ---- one reward

void BGRewardsGetShow::Reward::LocalScaleInZero() {
    if (SceneObject* o = rewardObject.Get()) o->GetTransform().localScale = {0, 0, 0};
}

void BGRewardsGetShow::Reward::Show() {
    SceneObject* o = rewardObject.Get();
    if (!o) {
        Log::Error("BGRewardsGetShow: a reward has no rewardObject; no fly-in");
        return;
    }
    o->SetActive(true);
    // ActionLerp first acts a frame later, so without this the picture could appear at its old
    // size before it starts to grow.
    o->GetTransform().localScale = {0, 0, 0};
    corRunner()->StartSequence(ShowAnimation(o));
}

// Puts the city panel straight into its already-won state; an entry without a panel is left alone.
void BGRewardsGetShow::Reward::OpenReward() {
    if (Animator* panel = cityPanel.Get()) {
        panel->SetBool("AlreadyGet", true);
        panel->SetBool("GetReward", false);
    }
}

// Calls `doing` once a frame with the elapsed share of animTime, starting one frame after the
// call. With 0.5 seconds from time 10, a frame at 10.2 gives 0.4 and one at 10.6 is clamped to 1.
// The end test comes after the call, so the last value is exactly 1, and a zero duration gives a
// single call with 1.
Sequence BGRewardsGetShow::Reward::ActionLerp(float animTime, std::function<void(float)> doing) {
    const float start = Time::time();
    const float end = start + animTime;
    co_await NextFrame();
    while (true) {
        const float now = Time::time();
        const float t = end > start ? std::clamp((now - start) / (end - start), 0.0f, 1.0f) : 1.0f;
        doing(t);
        if (now >= end) break;
        co_await NextFrame();
    }
}

// Takes about 3.5 seconds: three moves of 0.5 with two waits of 1 between them. The picture may be
// destroyed during any wait, so the lambdas fetch its transform anew and the checks between moves
// end the sequence.
Sequence BGRewardsGetShow::Reward::ShowAnimation(Ref<SceneObject> picture) {
    if (!picture) co_return;
    auto transform = [picture]() -> Transform* { return picture ? &picture->GetTransform() : nullptr; };
    const auto lerp3 = [](Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); };

    startPos = transform()->Position();
    nowScale = transform()->localScale;
    // The lambdas capture locals by reference, which holds because each move is awaited before
    // this function goes on.
    co_await ActionLerp(0.5f, [&, this](float t) {
        if (Transform* tr = transform()) tr->localScale = lerp3(nowScale, {1, 1, 1}, t);
    });
    if (!picture) co_return;
    nowScale = transform()->localScale;
    co_await WaitSeconds(1.0f);

    co_await ActionLerp(0.5f, [&, this](float t) {
        if (Transform* tr = transform()) {
            tr->SetPosition(lerp3(startPos, placeForRewardShow(), t));
            // Grows from 1 to 2.7 on the way: halfway through the scale is 1.85.
            tr->localScale = lerp3(nowScale, {2.7f, 2.7f, 2.7f}, t);
        }
    });
    if (!picture) co_return;
    nowScale = transform()->localScale;
    startPos = transform()->Position();
    if (ParticleEffect* p = particle().Get()) p->Play();
    co_await WaitSeconds(1.0f);

    // The panel changes as the last flight begins, while the button's flag waits until the picture
    // has arrived.
    if (Animator* panel = cityPanel.Get()) panel->SetBool("GetReward", true);
    co_await ActionLerp(0.5f, [&, this](float t) {
        Transform* tr = transform();
        if (!tr) return;
        // The button may move while the picture flies: it is aimed at where the button is now.
        const Vec3 target = buttonAwards() ? buttonAwards()->GetTransform().Position() : startPos;
        tr->SetPosition(lerp3(startPos, target, t));
        tr->localScale = lerp3(nowScale, {0, 0, 0}, t);
    });
    if (!picture) co_return;
    nowScale = transform()->localScale;
    startPos = transform()->Position();
    if (Animator* anim = buttonAwardsAnim().Get()) anim->SetBool("GetReward", true);
}
