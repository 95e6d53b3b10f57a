#pragma once
// Rasterised vector pictures kept on disk between runs, so a second start does not draw its SVGs again.
// An entry is found by what it was drawn from (the file's bytes, the raster scale, the rasteriser's version),
// never by the file's name or date, so an edited picture can't be served stale. A damaged entry is
// reported, ignored and written again.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/RenderBackend.h"

class RasterCache {
public:
    // The running engine's folder; an empty one switches the cache off (the default, and always while no engine
    // runs). Set once at start-up.
    static void SetFolder(const std::string& dir);
    static std::string Folder();

    struct Key {
        uint64_t contentHash = 0;
        uint64_t contentSize = 0;
        float scale = 1;
        uint32_t rasteriser = 0;  // the rasteriser's version
    };
    static Key KeyFor(std::string_view content, float scale, uint32_t rasteriserVersion);
    static bool Load(const Key& key, DecodedImage& out);
    static void Store(const Key& key, const DecodedImage& image);
    // The file an entry lives in (tests damage it).
    static std::string PathFor(const Key& key);
};
