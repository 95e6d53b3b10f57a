// The couple list with many couples, every one with its portrait at the default size and the thumbnail the game
// writes beside it: showing the list until every entry near the screen shows its picture, and the memory that
// takes. Headless, pinned software renderer, fixed-step frames (each waits for the pictures asked for in the frame
// before, so a figure covers the whole showing).
//
//   tools/bench.sh --benchmark_filter='PodiumList/100$'
//   tools/bench.sh --benchmark_filter='PodiumList/10000$'    (a player who kept ten thousand couples)
//
// Peak memory is the process's maximum resident set (getrusage), so read it with one benchmark per run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "appearance/CashImageDoll.h"
#include "appearance/DollImgLoading.h"
#include "appearance/PortraitFiles.h"
#include "platform/core/Application.h"
#include "platform/core/BackgroundTasks.h"
#include "platform/core/Engine.h"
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
        // The records and then the list once, as a store that grew couple by couple holds them (adding them one by
        // one rewrites the whole list each time: ten thousand would take hours to set up).
        std::vector<int> ids;
        for (int i = 0; i < couples; ++i) {
            const int id = i + 1;
            SaveManager::WriteSave(id, 0, i % 3, 0);
            ids.push_back(id);
            // A few distinct pictures, copied (the portrait first, as the game writes them): encoding a hundred is
            // not what is measured.
            const std::string path = DollImgLoading::CreateCoupleImagePath(id);
            if (i < 4) {
                ok = ok && PortraitFiles::Write(path, FakePortrait(w, h, static_cast<unsigned>(i)), error);
            } else {
                const std::string from = DollImgLoading::CreateCoupleImagePath(1 + i % 4);
                std::filesystem::copy_file(from, path);
                std::filesystem::copy_file(PortraitFiles::ThumbnailPath(from), PortraitFiles::ThumbnailPath(path));
            }
        }
        SaveManager::SetSavesIndexes(ids);
        SaveManager::lastCreatedSaveIndex(couples);
        Preferences::SetInt(PrefKeys::finger_trash, 1);
        // The couple played last is the one at the end of the list: showing it scrolls there.
        Preferences::SetInt(PrefKeys::current_couple_id, couples - 1);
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

    // Shows the list and runs frames until it is scrolled to the couple played last and every entry that asked for
    // its picture has it. Returns how many entries show their portrait.
    int Show() {
        list->SetActive(true);
        // Two frames lay the list out and scroll it; one more asks for the pictures near the screen.
        for (int frame = 0; frame < 3 || engine->Background().Pending() > 0; ++frame) engine->RunFrame(1.0f / 60);
        int shown = 0;
        for (auto* loading : list->GetComponentsInChildren<DollImgLoading>())
            if (loading->ShowsPortrait()) ++shown;
        return shown;
    }
    void Hide() {
        list->SetActive(false);
        engine->RunFrame(1.0f / 60);
    }

    SceneObject* list = nullptr;
};

// Showing the couple list: every element is made from the template, scrolled to the last couple, and the entries
// near the screen load their thumbnails. Each iteration hides the list (the pictures are released), then shows it
// again.
void BM_PodiumList(benchmark::State& state) {
    const int couples = static_cast<int>(state.range(0));
    PodiumGame game(couples);
    if (!game.ok) return state.SkipWithError("no headless game over the shipped data (is data/templates/ui/PodiumElement.json generated?)");
    const double before = CurrentResidentMB();
    size_t textures = 0;
    int shown = 0;
    for (auto _ : state) {
        shown = game.Show();
        state.PauseTiming();
        textures = game.LiveTextures();
        game.Hide();
        state.ResumeTiming();
    }
    state.counters["couples"] = couples;
    state.counters["portraits_shown"] = shown;
    state.counters["live_textures"] = static_cast<double>(textures);
    state.counters["rss_before_MB"] = before;
    state.counters["peak_rss_MB"] = PeakResidentMB();
}
BENCHMARK(BM_PodiumList)->Arg(100)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond);

// The first showing after an update, when no portrait has its thumbnail yet: the entries near the screen decode
// their portraits and write the thumbnails. Each iteration deletes the thumbnails again.
void BM_PodiumListMakingThumbnails(benchmark::State& state) {
    const int couples = static_cast<int>(state.range(0));
    PodiumGame game(couples);
    if (!game.ok) return state.SkipWithError("no headless game over the shipped data");
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int id = 1; id <= couples; ++id)
            std::filesystem::remove(PortraitFiles::ThumbnailPath(DollImgLoading::CreateCoupleImagePath(id)));
        state.ResumeTiming();
        shown = game.Show();
        state.PauseTiming();
        game.Hide();
        state.ResumeTiming();
    }
    state.counters["portraits_shown"] = shown;
}
BENCHMARK(BM_PodiumListMakingThumbnails)->Arg(100)->Unit(benchmark::kMillisecond);

// A rebuild while the list is showing (after a deletion): the old elements give their pictures back first.
void BM_PodiumListRebuild(benchmark::State& state) {
    const int couples = static_cast<int>(state.range(0));
    PodiumGame game(couples);
    if (!game.ok) return state.SkipWithError("no headless game over the shipped data");
    game.Show();
    auto* manager = game.list->GetComponent<PodiumManager>();
    for (auto _ : state) {
        manager->LoadPodiums();
        for (int frame = 0; frame < 2 || game.engine->Background().Pending() > 0; ++frame) game.engine->RunFrame(1.0f / 60);
    }
    state.counters["live_textures"] = static_cast<double>(game.LiveTextures());
    state.counters["peak_rss_MB"] = PeakResidentMB();
}
BENCHMARK(BM_PodiumListRebuild)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
