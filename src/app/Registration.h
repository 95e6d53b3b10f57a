#pragma once
// Every component type that scene and template files may name.
void RegisterComponentTypes();
