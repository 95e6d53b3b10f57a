#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StructInfo.h"

class Animator;
class ParticleEffect;

// Runs the reward fly-ins on an object of its own, so that hiding the fly-in screen doesn't stop one that is
// under way.
class CorRunner : public Component {
    COMPONENT_TYPE(CorRunner)
};

// The fly-in of a newly won background reward: its picture pops up, flies to the showcase spot growing,
// sparkles, and flies into the awards button shrinking; the reward's city panel switches to its reward state.
class BGRewardsGetShow : public Component {
    COMPONENT_TYPE(BGRewardsGetShow)
public:
    struct Reward {
        Ref<SceneObject> rewardObject;
        Ref<Animator> cityPanel;  // flags "GetReward" and "AlreadyGet"; may be absent

        static const StructInfo& Struct();

        void LocalScaleInZero();
        void Show();
        void OpenReward();
        // Calls `doing` with a fraction from 0 to 1 over `animTime` seconds, from the frame after the start.
        static Sequence ActionLerp(float animTime, std::function<void(float)> doing);
        Sequence ShowAnimation(Ref<SceneObject> picture);

    private:
        // Where the picture is and how large, at the start of the current leg of the fly-in.
        Vec3 startPos;
        Vec3 nowScale;
    };

    Ref<SceneObject> placeForRewardShowPublic;
    Ref<SceneObject> buttonAwardsPublic;
    Ref<Animator> buttonAwardsAnimPublic;  // flag "GetReward"
    Ref<ParticleEffect> particlePublic;
    std::vector<Reward> rewards;  // entry k is background reward k

    // The running engine's copies of the public fields, made when a component is created.
    static Vec3& placeForRewardShow();
    static Ref<SceneObject>& buttonAwards();
    static Ref<Animator>& buttonAwardsAnim();
    static Ref<ParticleEffect>& particle();

    // The running engine's runner of the fly-ins, made on first use and destroyed with this component.
    static CorRunner* corRunner();

    void ShowNewBGReward(int index);
    void OpenReward(int index);
    void ShowReward();
    void CloseClick();

    void Awake() override;
    void OnDestroy() override;
};
