#pragma once
// Every component type that scene and template files may name.
void RegisterComponentTypes();
// How the game's run-wide statics go back to a fresh run's, registered with the engine's process reset (also done
// by RegisterComponentTypes).
void RegisterProcessResets();
