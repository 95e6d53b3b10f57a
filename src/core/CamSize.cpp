/*
 * Registers the latest awake button with the running engine and, on each press, hands the camera's
 * animator the opposite of the current portret flag.
 */
#include "core/CamSize.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

DEFINE_TYPE(CamSize, TypeBuilder<CamSize>("CamSize")
                         .Base<Component>()
                         .Field("cam", &CamSize::cam)
                         .Field("portret", &CamSize::portret)
                         .Method("BtnPortret", &CamSize::BtnPortret))

CamSize* CamSize::Instance() { return Engine::Current().Registered<CamSize>(); }

void CamSize::Awake() { Engine::Current().Registered<CamSize>() = this; }

void CamSize::OnDestroy() {
    // An older button destroyed after a newer one woke must leave the newer one's registration in
    // place.
    if (CamSize*& instance = Engine::Current().Registered<CamSize>(); instance == this) instance = nullptr;
}

void CamSize::BtnPortret() {
    Animator* animator = cam ? cam->GetComponent<Animator>() : nullptr;
    // Sends the value portret is about to take: false now means true here.
    if (animator) animator->SetBool("camSize", !portret);
    else Log::Error("CamSize on object " + Name() + ": cam has no animator; the portrait view can't change");
    portret = !portret;
}
