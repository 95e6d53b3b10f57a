// The couple list with many couples, every one with its portrait at the default size: building the list
// (decoding each portrait into its element) and the memory that takes. Headless, pinned software renderer.
//
//   tools/bench.sh --benchmark_filter=Podium
//
// Peak memory is the process's maximum resident set (getrusage), so it is read best with this filter alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "HeadlessGame.h"
#include "appearance/CashImageDoll.h"
#include "appearance/DollImgLoading.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "podium/PodiumManager.h"
#include "saves/PrefKeys.h"
#include "saves/SaveManager.h"

namespace {

// A portrait-like picture: a soft background with figures and detail, so it encodes to a size like a real one.
DecodedImage FakePortrait(int w, int h, unsigned seed) {
    DecodedImage img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> noise(0, 9);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            const bool figure = ((x - w / 3) * (x - w / 3) / 4 + (y - h / 2) * (y - h / 2) / 16 < w * w / 40) ||
                                ((x - 2 * w / 3) * (x - 2 * w / 3) / 4 + (y - h / 2) * (y - h / 2) / 16 < w * w / 40);
            p[0] = static_cast<uint8_t>(figure ? 240 - y / 8 : 200 + x / 16 + noise(rng));
            p[1] = static_cast<uint8_t>(figure ? 200 : 150 + y / 8 + noise(rng));
            p[2] = static_cast<uint8_t>(figure ? 180 : 220 - x / 16 + noise(rng));
            p[3] = 255;
        }
    return img;
}

// One headless game over the shipped data, with `couples` couples that all have portraits.
struct PodiumGame : HeadlessGame {
    explicit PodiumGame(int couples) {
        if (!ok) return;
        std::string error;

        int w = 0, h = 0;
        CashImageDoll::PortraitSize(w, h);
        for (int i = 0; i < couples; ++i) {
            const int id = SaveManager::AddSave(0, i % 3, 0);
            // A few distinct pictures, copied: encoding a hundred is not what is measured.
            const std::string path = DollImgLoading::CreateCoupleImagePath(id);
            if (i < 4) {
                ok = ok && ImageCodec::SavePNG(FakePortrait(w, h, static_cast<unsigned>(i)), path, error);
            } else {
                std::filesystem::copy_file(DollImgLoading::CreateCoupleImagePath(1 + i % 4), path);
            }
        }
        Preferences::SetInt(PrefKeys::finger_trash, 1);
        // The couple list as the dress-up scene has it, around the shipped element template.
        const std::string scene = dir + "/PodiumList.json";
        std::ofstream(scene) << R"({"objects":[
          {"name":"Main Camera","tag":"MainCamera","transform":{"position":[0,0,-10]},"components":[{"type":"Camera","orthographicSize":4.8}]},
          {"name":"Canvas","rect":{},"components":[{"type":"Canvas","referenceResolution":[360,640]}],"children":[
            {"name":"Rewards","rect":{},"components":[{"type":"Panel_BG_Rewards"}]},
            {"name":"List","active":false,"rect":{"anchorMin":[0,0.5],"anchorMax":[1,0.5],"size":[0,200]},
             "components":[{"type":"Image","color":[1,1,1,0]},{"type":"RectMask"},{"type":"OpacityGroup"},
               {"type":"ScrollView","content":"Canvas/List/Content","vertical":false},
               {"type":"PodiumManager","podium_default":"template:ui/PodiumElement","panelPodiums":"Canvas/List/Content",
                "plus":"Canvas/List/Content/Plus","scrollRect":"Canvas/List","contentPanel":"Canvas/List/Content"}],
             "children":[{"name":"Content","rect":{"anchorMin":[0,0],"anchorMax":[0,1],"pivot":[0,0.5]},
               "components":[{"type":"HorizontalLayout","spacing":10,"padding":[14,14,10,10],"childAlignment":"MiddleLeft","fitWidth":true}],
               "children":[{"name":"Plus","rect":{"size":[120,160]},"components":[{"type":"Image"}]}]}]}]}]})";
        ok = ok && engine->LoadFirstScene(scene);
        if (ok) list = engine->FindAnywhere("List");
        ok = ok && list;
    }
    size_t LiveTextures() { return static_cast<SdlRenderBackend&>(platform.Renderer()).LiveTextureCount(); }

    SceneObject* list = nullptr;
};

// Showing the couple list: every element is made from the template and loads its couple's portrait. Each
// iteration hides the list (the portraits are released), then shows it again and runs the frame that follows.
void BM_PodiumListWithPortraits(benchmark::State& state) {
    const int couples = static_cast<int>(state.range(0));
    PodiumGame game(couples);
    if (!game.ok) return state.SkipWithError("no headless game over the shipped data (is data/templates/ui/PodiumElement.json generated?)");
    size_t textures = 0;
    for (auto _ : state) {
        game.list->SetActive(true);
        game.engine->RunFrame(1.0f / 60);
        state.PauseTiming();
        textures = game.LiveTextures();
        game.list->SetActive(false);
        game.engine->RunFrame(1.0f / 60);
        state.ResumeTiming();
    }
    state.counters["couples"] = couples;
    state.counters["live_textures"] = static_cast<double>(textures);
    state.counters["peak_rss_MB"] = PeakResidentMB();
    state.SetItemsProcessed(state.iterations() * couples);
}
BENCHMARK(BM_PodiumListWithPortraits)->Arg(100)->Unit(benchmark::kMillisecond);

// A rebuild while the list is showing (after a deletion): the old elements give their portraits back first.
void BM_PodiumListRebuild(benchmark::State& state) {
    const int couples = static_cast<int>(state.range(0));
    PodiumGame game(couples);
    if (!game.ok) return state.SkipWithError("no headless game over the shipped data");
    game.list->SetActive(true);
    game.engine->RunFrame(1.0f / 60);
    auto* manager = game.list->GetComponent<PodiumManager>();
    for (auto _ : state) {
        manager->LoadPodiums();
        game.engine->RunFrame(1.0f / 60);
    }
    state.counters["live_textures"] = static_cast<double>(game.LiveTextures());
    state.counters["peak_rss_MB"] = PeakResidentMB();
    state.SetItemsProcessed(state.iterations() * couples);
}
BENCHMARK(BM_PodiumListRebuild)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
