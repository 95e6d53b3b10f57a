#pragma once
#include <functional>

#include "platform/Sequence.h"

class Component;

// The tutorial driver registers its start sequence here; the preloader runs it when the tutorial is due.
// Empty until a tutorial is built into the game.
std::function<Sequence(Component& owner)>& TutorialStartSequence();
