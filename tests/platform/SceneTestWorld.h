#pragma once
// A world for engine-component tests, made inside a test: the UI event system and a scene built from JSON text,
// no store. The screen is 540x960 and a 360x640 canvas has scale 1.5.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../TestWorld.h"
#include "app/Registration.h"
#include "platform/audio/Audio.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"

struct SceneTestWorld : TestWorld {
    SceneTestWorld() : TestWorld({.store = false}) {}
};
