// The photo's worker: enlarging a 540 x 960 frame twice and writing it as PNG. The result is told 0.4 s of game
// time after the shot; a worker slower than that would hold a frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/render/ScreenCapture.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

DecodedImage Frame() {
    DecodedImage img;
    img.width = 540;
    img.height = 960;
    img.rgba.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    // Smooth areas with edges, like a city behind two dolls: neither free to compress nor noise.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(200 + (y / 40) % 50);
            p[1] = static_cast<uint8_t>((x / 30) % 2 ? 160 : 120);
            p[2] = static_cast<uint8_t>(180 + (x * y) % 60);
            p[3] = 255;
        }
    return img;
}

void BM_PhotoEnlarge(benchmark::State& state) {
    const DecodedImage frame = Frame();
    for (auto _ : state) benchmark::DoNotOptimize(ScreenCapture::Scale(frame, 2));
}
BENCHMARK(BM_PhotoEnlarge)->Unit(benchmark::kMillisecond);

void BM_PhotoEnlargeAndWrite(benchmark::State& state) {
    SdlPlatform platform;
    PlatformOptions po;
    po.headless = true;
    std::string error;
    if (!platform.Init(po, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string folder = (std::filesystem::temp_directory_path() / "atelier-photo-bench").string();
    const DecodedImage frame = Frame();
    for (auto _ : state) {
        std::string path;
        if (!ScreenCapture::WriteNewPNG(ScreenCapture::Scale(frame, 2), folder, "bench", path, error)) state.SkipWithError(error.c_str());
        std::filesystem::remove(path);
    }
    std::filesystem::remove_all(folder);
    platform.Shutdown();
}
BENCHMARK(BM_PhotoEnlargeAndWrite)->Unit(benchmark::kMillisecond);

}  // namespace
