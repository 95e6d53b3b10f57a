#pragma once
#include "core/CheckedBehaviour.h"

// Base of scene controllers: the back key (Escape, the phone's back button) quits the game.
class Game : public CheckedBehaviour {
    COMPONENT_TYPE(Game)
public:
    void Start() override {}
    void Update() override;
    void OnClosePressed();
};
