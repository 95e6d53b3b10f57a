#pragma once
// Every component type that scene and template files may name. The game's run-wide state is not registered here:
// it lives in the running engine (Engine::State), so a new engine starts it afresh.
void RegisterComponentTypes();
