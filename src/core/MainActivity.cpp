/*
 * Registers the start menu's handlers under string names and forwards each press: one loads the
 * dress-up scene, the other two hand over to WebLinks. The component keeps no state of its own.
 */
#include "core/MainActivity.h"

#include "platform/core/Engine.h"
#include "sound/WebLinks.h"

DEFINE_TYPE(MainActivity, TypeBuilder<MainActivity>("MainActivity")
                              .Base<Component>()
                              .Method("BtnPlay", &MainActivity::BtnPlay)
                              .Method("OnBtnGiveRatingPressed", &MainActivity::OnBtnGiveRatingPressed)
                              .Method("OnBtnMoreGamesPressed", &MainActivity::OnBtnMoreGamesPressed))

void MainActivity::BtnPlay() { Engine::Current().LoadScene("GameDressUp"); }
void MainActivity::OnBtnGiveRatingPressed() { WebLinks::RateGame(); }
void MainActivity::OnBtnMoreGamesPressed() { WebLinks::OpenMoreGames(); }
