#pragma once
#include <functional>

#include "platform/core/Sequence.h"

class Component;

// The tutorial driver registers its start sequence here; the preloader runs it when the tutorial is due.
// Set when the component types are registered; empty in tests that build no game.
std::function<Sequence(Component& owner)>& TutorialStartSequence();
