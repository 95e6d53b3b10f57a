#include "sound/backg.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "sound/SoudsStarter.h"

DEFINE_TYPE(backg, TypeBuilder<backg>("backg")
                       .Base<Component>()
                       .Field("interactAnim", &backg::interactAnim, CanBeNull)
                       .Field("particle", &backg::particle, CanBeNull)
                       .Field("timerPauseAnimation", &backg::timerPauseAnimation)
                       .Method("ShowBgInteractAnim", &backg::ShowBgInteractAnim))

bool backg::CheckTachUI() {
    for (const Touch& t : Input::touches())
        if (EventSystem::IsPointerOverUI(t.fingerId)) return true;
    return false;
}

bool backg::PressedThisFrame() const {
    Camera* cam = Camera::Main();
    if (!cam || !Owner()) return false;
    // The picture spans the screen behind the dolls: it takes the press only when nothing in front of it
    // (a worn item, a doll's body) lies under the finger.
    auto hits = [&](Vec2 screen) {
        const Vec2 world = cam->ScreenToWorldPoint(screen).XY();
        const std::vector<Collider2D*> under = Physics2D::OverlapPointAll(world);
        const bool onPicture = std::any_of(under.begin(), under.end(), [&](Collider2D* c) { return c->Owner() == Owner(); });
        if (!onPicture) return false;
        SpriteRenderer* front = Physics2D::FrontmostSprite(under);
        if (!front) return true;
        for (SceneObject* o = front->Owner(); o; o = o->Parent())
            if (o == Owner()) return true;
        return false;
    };
    if (Input::touchCount() > 0) {
        for (const Touch& t : Input::touches())
            if (t.phase == TouchPhase::Began && hits(t.position)) return true;
        return false;
    }
    return Input::GetMouseButtonDown(0) && hits(Input::mousePosition());
}

void backg::Update() {
    if (!PressedThisFrame()) return;
    // Controls drawn over the picture take the press. The mouse pointer counts only when the mouse is what
    // pressed: during a touch its position is stale.
    const bool byMouse = Input::touchCount() == 0;
    if ((byMouse && EventSystem::IsPointerOverUI(-1)) || CheckTachUI()) return;
    ShowBgInteractAnim();
}

void backg::ShowBgInteractAnim() {
    if (interactAnim && !animShow) {
        interactAnim->SetBool("Show", true);
        StartSequence(Rest());
        animShow = true;
    }
    // Only a picture without an animator bursts.
    if (particle && !animShow) {
        particle->Play();
        StartSequence(Rest());
        if (auto* sounds = GetComponent<SoudsStarter>()) sounds->Play("back");
        animShow = true;
    }
}

Sequence backg::Rest() {
    co_await NextFrame();
    if (Animator* a = interactAnim.Get()) a->SetBool("Show", false);
    co_await WaitSeconds(timerPauseAnimation);
    animShow = false;
}
