// Any bytes as a scene or template file: refused with a SceneLoadError or built, never a crash. The look-ahead
// that parses the templates a file names runs first, as on the loading thread.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "FuzzWorld.h"
#include "platform/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Get();
    std::shared_ptr<ParsedFile> file;
    try {
        file = SceneLoader::FromText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const SceneLoadError&) {
        return 0;
    }
    std::map<std::string, std::shared_ptr<ParsedFile>> ahead;
    SceneLoader::ParseTemplatesAhead(*file, world.engine->GetTemplates().Dir(), {}, ahead);
    try {
        SceneLoader::BuildScene(*file, "Fuzz");
    } catch (const SceneLoadError&) {}
    try {
        SceneLoader::BuildTemplate(*file);
    } catch (const SceneLoadError&) {}
    return 0;
}
