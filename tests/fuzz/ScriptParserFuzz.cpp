// Any bytes as an automation script: every line is checked before anything runs, so a bad one is refused with
// "FILE:LINE: message" and nothing else happens.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Get();
    ScriptRunner runner(*world.engine, *world.store, nullptr);
    std::string error;
    runner.LoadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script", error);
    return 0;
}
