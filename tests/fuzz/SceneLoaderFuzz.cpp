// Any bytes as a scene or template file: refused with a SceneLoadError or built, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "platform/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::Get();
    ParsedFile file;
    file.path = "fuzz.json";
    try {
        file.root = SceneLoader::ParseText(std::string(reinterpret_cast<const char*>(data), size), file.path);
    } catch (const SceneLoadError&) {
        return 0;
    }
    try {
        SceneLoader::BuildScene(file, "Fuzz");
    } catch (const SceneLoadError&) {}
    try {
        SceneLoader::BuildTemplate(file);
    } catch (const SceneLoadError&) {}
    return 0;
}
