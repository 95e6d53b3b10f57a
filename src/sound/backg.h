#pragma once
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

class Animator;
class ParticleEffect;

// A background picture that reacts to a press on itself: its interaction animation, or (without an
// animator) a particle burst with the sound "back"; then it rests before it can react again.
class backg : public Component {
    COMPONENT_TYPE(backg)
public:
    Ref<Animator> interactAnim;
    Ref<ParticleEffect> particle;
    bool animShow = false;
    float timerPauseAnimation = 10;

    void Update() override;
    void ShowBgInteractAnim();
    // Whether any current touch is over a user-interface element.
    static bool CheckTachUI();

private:
    Sequence Rest();
    // Whether a press that began this frame lands on this picture, with nothing drawn over it under the finger.
    bool PressedThisFrame() const;
};
