// Draws the application icon as PNGs for the desktop's fixed-size icon folders, with the game's own SVG
// rasteriser, so the pictures match what the game draws.
//   make_icons ICON.svg OUT_DIR SIZE...     writes OUT_DIR/atelier-duo-SIZE.png for each SIZE
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/core/RenderBackend.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icons ICON.svg OUT_DIR SIZE...\n");
        return 2;
    }
    const std::string svg = argv[1], out = argv[2];
    // The icon's own size: its first raster at scale 1.
    DecodedImage image;
    std::string error;
    if (!ImageCodec::DecodeFile(svg, image, error, 1.0f) || image.Empty()) {
        std::fprintf(stderr, "make_icons: %s\n", error.c_str());
        return 1;
    }
    const int own = image.width;
    for (int i = 3; i < argc; ++i) {
        std::string_view arg = argv[i];
        int size = 0;
        auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
        if (ec != std::errc() || end != arg.data() + arg.size() || size <= 0 || size > 4096) {
            std::fprintf(stderr, "make_icons: bad size '%s'\n", argv[i]);
            return 2;
        }
        if (!ImageCodec::DecodeFile(svg, image, error, static_cast<float>(size) / static_cast<float>(own))) {
            std::fprintf(stderr, "make_icons: %s\n", error.c_str());
            return 1;
        }
        if (image.width != size || image.height != size) {
            std::fprintf(stderr, "make_icons: %s drew %dx%d for %d\n", svg.c_str(), image.width, image.height, size);
            return 1;
        }
        const std::string path = out + "/atelier-duo-" + std::to_string(size) + ".png";
        if (!ImageCodec::SavePNG(image, path, error)) {
            std::fprintf(stderr, "make_icons: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
