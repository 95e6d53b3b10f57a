/*
 * Registers OPENSCENEPODIUM under its name, so that scene data can call it to load "Podium".
 */
#include "podium/EndAnimations.h"

#include "platform/core/Engine.h"

DEFINE_TYPE(EndAnimations,
            TypeBuilder<EndAnimations>("EndAnimations").Base<Component>().Method("OPENSCENEPODIUM", &EndAnimations::OPENSCENEPODIUM))

void EndAnimations::OPENSCENEPODIUM() { Engine::Current().LoadScene("Podium"); }
