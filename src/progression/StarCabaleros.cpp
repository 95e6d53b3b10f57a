/*
 * Moves a star along a straight line to its target by a fraction that it only reads, and lets the
 * star marked last report its arrival to the show.
 */
#include "progression/StarCabaleros.h"

#include "platform/core/Transform.h"
#include "progression/RaitingManager.h"

DEFINE_TYPE(StarCabaleros, TypeBuilder<StarCabaleros>("StarCabaleros")
                               .Base<Component>()
                               .Field("toPoint", &StarCabaleros::toPoint)
                               .Field("ellapsedPath", &StarCabaleros::ellapsedPath)
                               .Field("isLast", &StarCabaleros::isLast))

void StarCabaleros::Start() { startPos = Owner()->GetTransform().Position(); }

void StarCabaleros::Update() {
    if (arrived) return;
    SceneObject* target = toPoint.Get();
    if (!target) return;
    Owner()->GetTransform().SetPosition(Vec3::Lerp(startPos, target->GetTransform().Position(), ellapsedPath));
    // The star's animation ends on exactly 1: that is the arrival.
    if (isLast && ellapsedPath == 1.0f) {
        // Set before the call, so later frames return at the top of Update and ShowCabaleros is
        // called once per star.
        arrived = true;
        if (RaitingManager* show = RaitingManager::Instance()) show->ShowCabaleros();
    }
}
