/*
 * Quits the application on Escape or through OnClosePressed, which is registered by name so scene
 * data can refer to it.
 */
#include "core/Game.h"

#include "platform/core/Application.h"
#include "platform/ui/Input.h"

DEFINE_TYPE(Game, TypeBuilder<Game>("Game").Base<CheckedBehaviour>().Method("OnClosePressed", &Game::OnClosePressed))

void Game::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) Application::Quit();
}

void Game::OnClosePressed() { Application::Quit(); }
