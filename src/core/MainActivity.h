/*
 * Declares the stateless button handlers that the type registration exposes by name.
 */
#pragma once
#include "platform/core/Component.h"

// The start menu's buttons.
class MainActivity : public Component {
    COMPONENT_TYPE(MainActivity)
public:
    void BtnPlay();
    void OnBtnGiveRatingPressed();
    void OnBtnMoreGamesPressed();
};
