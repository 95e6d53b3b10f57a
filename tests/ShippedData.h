#pragma once
// The game's own data folder wired as the game wires it, shared by the tests of the scenes as shipped and by the
// benchmarks' headless game.
#include <string>

#include "app/Registration.h"
#include "platform/core/Application.h"
#include "platform/ui/EventSystem.h"

inline std::string ShippedDataDir() { return std::string(ATELIER_SOURCE_DIR) + "/data"; }

// On the current engine: the UI event system, every component type, the shipped settings.
inline void WireShippedGame() {
    EventSystem::Install();
    RegisterComponentTypes();
    Settings::Load(ShippedDataDir() + "/settings.json");
}
