// The dressing scene at its busiest: both dolls wearing 15 items each.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "HeadlessGame.h"
#include "RecordingBackend.h"
#include "core/Doll.h"
#include "core/EquippableItem.h"
#include "core/EquippableItemGroup.h"
#include "core/GameDressUp.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/ScreenshotExporter.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "saves/PrefKeys.h"

namespace {

// Fifteen items in fifteen different slots for each doll; the boy borrows accessories from the girl's groups.
const std::vector<std::string> kGirlOutfit = {
    "Hair_girl_1/Hair1",         "Brows_girl_1/Brows1",     "Eyes_girl_1/Eyes1",      "Lips_girl_1/Lips1",    "EarRings_girl_1/EarRings1",
    "Necklace_girl_1/Necklace1", "Tops_girl_1/Top1",        "Jackets_girl_1/Jacket1", "Skirts_girl_1/Skirt1", "Shoes_girl_1/Shoes1",
    "Hats_girl_1/Hat2",          "Glasses_girl_1/Glasses1", "Bags_girl_1/Bag1",       "Pets_girl_1/Pet1",     "Tattoos_girl_1/Tattoo1"};
const std::vector<std::string> kBoyOutfit = {
    "Hair_boy_1/BoyHair1",       "Shirts_boy_1/BoyShirt1",    "Jackets_boy_1/BoyJacket1", "Pants_boy_1/BoyPants1", "Shoes_boy_1/BoyShoes1",
    "EarRings_girl_1/EarRings2", "Necklace_girl_1/Necklace2", "Glasses_girl_1/Glasses2",  "Bags_girl_1/Bag2",      "Pets_girl_1/Pet2",
    "Tattoos_girl_1/Tattoo5",    "Hats_girl_1/Hat3",          "Tattoos_girl_1/Tattoo2",   "Brows_girl_1/Brows2",   "Lips_girl_1/Lips2"};

bool LoadDressUp(HeadlessGame& game) {
    if (!game.ok || !game.engine->LoadFirstScene(game.engine->SceneFile("GameDressUp"))) return false;
    game.Frames(2);
    return GameDressUp::Instance() != nullptr;
}

Doll* GirlTemplate(HeadlessGame& game) {
    SceneObject* t = game.engine->GetTemplates().Get("dolls/Girl1");
    return t ? t->GetComponent<Doll>() : nullptr;
}

// Dresses both dolls through the controller, as the panels do.
bool DressBoth(HeadlessGame& game) {
    GameDressUp* gdu = GameDressUp::Instance();
    gdu->StartGameWithDoll(GirlTemplate(game));
    game.Frames(1);
    const auto& dict = gdu->RestoreDict();
    for (int doll = 0; doll < 2; ++doll) {
        game.store->SetInt(PrefKeys::is_active_doll, doll);
        for (const std::string& id : doll == 0 ? kGirlOutfit : kBoyOutfit) {
            auto it = dict.find(id);
            if (it == dict.end() || !it->second) return false;
            if (!gdu->ActiveDoll()->HasItemEquipped(it->second.Get())) gdu->ToggleItemEquippedState(it->second.Get(), true);
        }
    }
    game.store->SetInt(PrefKeys::is_active_doll, 0);
    game.Frames(2);
    return true;
}

// Runs frames until every picture on screen has been rasterised at the size it is drawn.
void Settle(HeadlessGame& game) {
    SizedRasters& sized = game.engine->GetResources().Sized();
    game.Frames(SizedRasters::kSteadyFrames + 2);
    for (int i = 0; i < 120 && sized.Pending() > 0; ++i) game.Frames(1);
    game.Frames(2);
}

void BM_DressUpFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!LoadDressUp(game) || !DressBoth(game)) return state.SkipWithError("could not dress the dolls");
    Settle(game);
    for (auto _ : state) {
        game.engine->RunFrame(1.0f / 60);
        game.engine->Render();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = game.render->lastDrawCount;
    state.counters["scaled_draws"] = game.render->lastScaledCount;
}
BENCHMARK(BM_DressUpFrame)->Unit(benchmark::kMillisecond);

// The same scene with the camera closest in (the group whose preset frames the least), where the backdrop and
// the dolls are drawn several times their size and reach far past the screen.
void BM_DressUpZoomedFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!LoadDressUp(game) || !DressBoth(game)) return state.SkipWithError("could not dress the dolls");
    GameDressUp* gdu = GameDressUp::Instance();
    int closest = -1;
    float smallest = 0;
    const auto& groups = gdu->ViewedItemGroups();
    for (size_t i = 0; i < groups.size(); ++i) {
        Camera* preset = groups[i] ? groups[i]->Owner()->GetComponentInChildren<Camera>(true) : nullptr;
        if (preset && (closest < 0 || preset->orthographicSize < smallest)) {
            closest = static_cast<int>(i);
            smallest = preset->orthographicSize;
        }
    }
    if (closest < 0) return state.SkipWithError("no group frames the camera");
    gdu->SetCameraParamsForItemGroup(closest);
    game.Frames(180);
    Settle(game);
    for (auto _ : state) {
        game.engine->RunFrame(1.0f / 60);
        game.engine->Render();
    }
    state.counters["ortho_size"] = smallest;
    state.counters["scaled_draws"] = game.render->lastScaledCount;
    state.counters["raster_MB"] = static_cast<double>(game.engine->GetResources().Sized().Bytes()) / 1e6;
}
BENCHMARK(BM_DressUpZoomedFrame)->Unit(benchmark::kMillisecond);

// The engine's drawing of the dressed frame (walk, sort, transforms, backend) beside the same textures copied
// with a bare SDL loop, frame for frame in turn, so a busy machine slows both alike: the ratio is the engine's
// overhead.
void BM_DressUpDraw_EngineVsBareSdl(benchmark::State& state) {
    HeadlessGame game;
    if (!game.ok) return state.SkipWithError("no platform");
    RecordingBackend recorder(game.platform.Renderer());
    game.render = std::make_unique<RenderSystem>(recorder);
    game.engine->SetRenderSystem(game.render.get());
    if (!LoadDressUp(game) || !DressBoth(game)) return state.SkipWithError("could not dress the dolls");
    Settle(game);
    recorder.recording = true;
    game.engine->Render();
    recorder.recording = false;
    // The engine draws straight to the platform's renderer again.
    game.render = std::make_unique<RenderSystem>(game.platform.Renderer());
    game.engine->SetRenderSystem(game.render.get());
    auto* sdl = dynamic_cast<SdlRenderBackend*>(&game.platform.Renderer());
    SDL_Renderer* r = sdl ? sdl->NativeRenderer() : nullptr;
    if (!r) return state.SkipWithError("not an SDL renderer");
    auto bare = [&] { BareDraw(r, recorder.calls); };
    FrameTimes engineTimes, bareTimes;
    for (auto _ : state) {
        engineTimes.Time([&] { game.engine->Render(); });
        bareTimes.Time(bare);
    }
    double engineMs = engineTimes.Percentile(50), bareMs = bareTimes.Percentile(50);
    state.counters["engine_ms"] = engineMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = bareMs > 0 ? engineMs / bareMs : 0;
    state.counters["draws"] = static_cast<double>(recorder.calls.size());
}
BENCHMARK(BM_DressUpDraw_EngineVsBareSdl)->Unit(benchmark::kMillisecond)->Iterations(400);

// The whole frame (update and drawing) of the dressed scene over 2,400 frames, with an item put on and taken
// off every half second as a player would.
void BM_DressUpFrameTimes(benchmark::State& state) {
    HeadlessGame game;
    if (!LoadDressUp(game) || !DressBoth(game)) return state.SkipWithError("could not dress the dolls");
    GameDressUp* gdu = GameDressUp::Instance();
    auto it = gdu->RestoreDict().find("Glasses_girl_1/Glasses3");
    if (it == gdu->RestoreDict().end() || !it->second) return state.SkipWithError("no glasses to try on");
    EquippableItem* glasses = it->second.Get();
    FrameTimes times;
    for (auto _ : state) {
        for (int i = 0; i < 2400; ++i) {
            times.Time([&] {
                if (i % 30 == 0) gdu->ToggleItemEquippedState(glasses, true);
                game.engine->RunFrame(1.0f / 60);
                game.engine->Render();
            });
        }
    }
    times.Report(state);
}
BENCHMARK(BM_DressUpFrameTimes)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole dressed frame (update and drawing) once every picture is drawn at its size, beside two references
// drawn by a bare SDL loop: the same draws (bare_), and the same pictures at the same places from the sprites' own
// textures, scaled, as the engine drew them before pictures were rasterised for their size (bare_scaled_). Frame
// for frame in turn, 2,400 of each, with an item put on and taken off every half second.
void BM_DressUpFrameTimes_VsBareSdl(benchmark::State& state) {
    HeadlessGame game;
    if (!game.ok) return state.SkipWithError("no platform");
    if (!LoadDressUp(game) || !DressBoth(game)) return state.SkipWithError("could not dress the dolls");
    Settle(game);
    // The references: this frame's draws as the engine makes them, and as it made them with the sprites' own
    // textures (pictures rasterised for their size switched off for one frame).
    RecordingBackend recorder(game.platform.Renderer());
    auto record = [&](bool sized) {
        RenderSystem recording(recorder);
        game.engine->SetRenderSystem(&recording);
        game.engine->GetResources().Sized().SetEnabled(sized);
        recorder.recording = true;
        game.engine->Render();
        recorder.recording = false;
        game.engine->GetResources().Sized().SetEnabled(true);
        game.engine->SetRenderSystem(game.render.get());
        return recorder.calls;
    };
    const std::vector<RecordingBackend::DrawCall> scaledReference = record(false);
    const std::vector<RecordingBackend::DrawCall> reference = record(true);
    auto* sdl = dynamic_cast<SdlRenderBackend*>(&game.platform.Renderer());
    SDL_Renderer* r = sdl ? sdl->NativeRenderer() : nullptr;
    if (!r) return state.SkipWithError("not an SDL renderer");
    GameDressUp* gdu = GameDressUp::Instance();
    auto it = gdu->RestoreDict().find("Glasses_girl_1/Glasses3");
    if (it == gdu->RestoreDict().end() || !it->second) return state.SkipWithError("no glasses to try on");
    EquippableItem* glasses = it->second.Get();
    FrameTimes engine, bare, bareScaled;
    for (auto _ : state) {
        for (int i = 0; i < 2400; ++i) {
            engine.Time([&] {
                if (i % 30 == 0) gdu->ToggleItemEquippedState(glasses, true);
                game.engine->RunFrame(1.0f / 60);
                game.engine->Render();
            });
            bare.Time([&] { BareDraw(r, reference); });
            bareScaled.Time([&] { BareDraw(r, scaledReference); });
        }
    }
    engine.Report(state);
    bare.Report(state, "bare_");
    bareScaled.Report(state, "bare_scaled_");
    state.counters["draws"] = game.render->lastDrawCount;
    state.counters["scaled_draws"] = game.render->lastScaledCount;
}
BENCHMARK(BM_DressUpFrameTimes_VsBareSdl)->Unit(benchmark::kMillisecond)->Iterations(1);

// The photo of the dressed couple, drawn anew through the full-view camera at twice the screen's size with its
// pictures rasterised for that size, as the game makes it: the frame of the tap only starts the rasterising
// (tap_), once they are ready a frame records the photo's draws (record_) and the next frames draw a share of it
// each and the last reads it back (share_: every such frame; shares: how many frames); same_pixels is 1 when the
// photo so drawn is the photo drawn and read back in one frame (draw_, as the game made it before); all_ is the
// whole of it, rasters too, done at once in one frame. Reference, in turn: the frame read back and enlarged twice
// over, as the photo was made before that (the enlarging then ran on the writer's thread; its frame paid for the
// read back).
void BM_PhotoDrawnAnew_VsEnlargedFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!LoadDressUp(game) || !DressBoth(game)) return state.SkipWithError("could not dress the dolls");
    Settle(game);
    Camera* camera = Camera::Main();
    if (!camera) return state.SkipWithError("no camera");
    SizedRasters& sized = game.engine->GetResources().Sized();
    const int w = game.render->Backend().Width() * 2, h = game.render->Backend().Height() * 2;
    FrameTimes tap, record, share, draw, all, readBack, enlarged;
    bool same = true;
    int shares = 0;
    for (auto _ : state) {
        std::vector<std::pair<std::string, int>> asked;
        tap.Time([&] { asked = game.render->PrepareView(*camera, w, h); });
        while (!sized.Done(asked)) game.Frames(1);
        DecodedImage whole;
        draw.Time([&] {
            std::string error;
            if (!game.render->CaptureView(*camera, w, h, whole, error, {}, false)) state.SkipWithError(error.c_str());
        });
        std::unique_ptr<SpreadCapture> capture;
        record.Time([&] {
            std::string error;
            capture = game.render->BeginCaptureView(*camera, w, h, error, {}, ScreenshotExporter::kPixelsPerFrame);
            if (!capture) state.SkipWithError(error.c_str());
        });
        if (!capture) return;
        for (bool done = false; !done;) share.Time([&] { done = capture->Step(); });
        shares = capture->Steps();
        same = same && capture->Ok() && capture->Picture().rgba == whole.rgba;
        sized.Forget(asked);
        all.Time([&] {
            DecodedImage photo;
            std::string error;
            if (!game.render->CaptureView(*camera, w, h, photo, error)) state.SkipWithError(error.c_str());
        });
        DecodedImage frame;
        readBack.Time([&] { game.render->Capture(frame); });
        enlarged.Time([&] { benchmark::DoNotOptimize(ScreenCapture::Scale(frame, 2)); });
    }
    tap.Report(state, "tap_");
    record.Report(state, "record_");
    share.Report(state, "share_");
    state.counters["shares"] = shares;
    state.counters["same_pixels"] = same ? 1 : 0;
    draw.Report(state, "draw_");
    all.Report(state, "all_");
    readBack.Report(state, "old_readback_");
    enlarged.Report(state, "old_enlarge_");
}
BENCHMARK(BM_PhotoDrawnAnew_VsEnlargedFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// Starting a couple whose stored outfit has 30 items (15 per doll): the restore path of StartGameWithDoll.
void BM_StartGameWithDollRestore30(benchmark::State& state) {
    HeadlessGame game;
    if (!game.ok) return state.SkipWithError("no platform");
    std::vector<std::string> outfit = kGirlOutfit;
    outfit.insert(outfit.end(), kBoyOutfit.begin(), kBoyOutfit.end());
    const std::string list = PrefKeys::OutfitListName(1);
    game.store->SetInt(PrefKeys::AlstCount(list), static_cast<int>(outfit.size()));
    for (size_t i = 0; i < outfit.size(); ++i) game.store->SetString(PrefKeys::AlstElement(list, static_cast<int>(i)), outfit[i]);
    size_t worn = 0;
    if (!LoadDressUp(game)) return state.SkipWithError("no dress-up scene");
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (!first) {
            // Entered again as the game does it (Home, then Play): through a scene load in a frame.
            game.engine->LoadScene("GameDressUp");
            game.Frames(2);
        }
        first = false;
        if (!GameDressUp::Instance()) return state.SkipWithError("no dress-up scene");
        Doll* girl = GirlTemplate(game);
        state.ResumeTiming();
        GameDressUp::Instance()->StartGameWithDoll(girl);
        state.PauseTiming();
        worn = GameDressUp::Instance()->GetDoll()->GetDisplplayedItemsList().size();
        state.ResumeTiming();
    }
    state.counters["girl_items"] = static_cast<double>(worn);
}
BENCHMARK(BM_StartGameWithDollRestore30)->Unit(benchmark::kMillisecond)->Iterations(20);

// Peak resident memory after every group of both tab lists has been viewed and drawn once.
void BM_PeakMemoryViewingEveryGroup(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game;
        if (!LoadDressUp(game) || !DressBoth(game)) return state.SkipWithError("could not dress the dolls");
        GameDressUp* gdu = GameDressUp::Instance();
        const int groupsPerList[2] = {18, 5};  // the shipped girl's and boy's tab lists
        for (int list = 0; list < 2; ++list) {
            gdu->ViewItemGroupList(list);
            for (int g = 0; g < groupsPerList[list]; ++g) {
                gdu->SelectItemGroup(g);
                game.Frames(1);
            }
        }
        game.Frames(30);
    }
    state.counters["peak_rss_MB"] = PeakResidentMB();
}
BENCHMARK(BM_PeakMemoryViewingEveryGroup)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
