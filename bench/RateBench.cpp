// The rate button as a whole, on the shipped dressing room with both dolls dressed: it writes the couple's
// outfit, judges, stores the rated garments, captures the couple's portrait (its file is written off the game
// thread) and books the stars on the items-for-stars bar; and the frame in which a portrait is saved. Headless,
// pinned software renderer.
//
//   tools/bench.sh --benchmark_filter='Rate|PortraitFrame'

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FrameTimes.h"
#include "HeadlessGame.h"
#include "RecordingBackend.h"
#include "core/Doll.h"
#include "core/GameDressUp.h"
#include "platform/core/BackgroundTasks.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SizedRasters.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "progression/Rate.h"
#include "saves/PrefKeys.h"
#include "saves/RestoringDollState.h"

namespace {

// A complete outfit and a full face: every press stores a dozen-item outfit.
const std::vector<std::string> kOutfit = {"Hair_girl_1/Hair3",         "Eyes_girl_1/Eyes2",         "Lips_girl_1/Lips2",
                                          "EarRings_girl_1/EarRings2", "Necklace_girl_1/Necklace1", "Tops_girl_1/Top4",
                                          "Jackets_girl_1/Jacket2",    "Skirts_girl_1/Skirt4",      "Shoes_girl_1/Shoes3",
                                          "Bags_girl_1/Bag3",          "Glasses_girl_1/Glasses2",   "Pets_girl_1/Pet1"};

// The shipped dressing room with both dolls in a full outfit, the couple rated before.
struct DressedRoom {
    explicit DressedRoom(bool fixedStep) : game(nullptr, fixedStep) {
        if (!game.ok || !game.engine->LoadFirstScene(game.engine->SceneFile("GameDressUp"))) {
            error = "no dressing room";
            return;
        }
        game.Frames(2);
        gdu = GameDressUp::Instance();
        SceneObject* ctrl = game.engine->Find("GameController");
        rate = ctrl ? ctrl->GetComponent<Rate>() : nullptr;
        SceneObject* girl = game.engine->GetTemplates().Get("dolls/Girl1");
        if (!gdu || !rate || !girl) {
            error = "the scene has no controller, rate or girl";
            return;
        }
        gdu->current_couple_id = 1;
        gdu->StartGameWithDoll(girl->GetComponent<Doll>());
        game.Frames(2);
        for (const std::string& id : kOutfit) {
            auto it = gdu->RestoreDict().find(id);
            if (it == gdu->RestoreDict().end() || !it->second) {
                error = "no item " + id;
                return;
            }
            if (!gdu->ActiveDoll()->HasItemEquipped(it->second.Get())) gdu->ToggleItemEquippedState(it->second.Get(), true);
        }
        game.Frames(2);
        game.store->SetInt(PrefKeys::First_L, 1);
    }
    // One frame as a window run draws it.
    void Frame() {
        game.engine->RunFrame(1.0f / 60);
        game.engine->Render();
    }

    HeadlessGame game;
    GameDressUp* gdu = nullptr;
    Rate* rate = nullptr;
    std::string error;
};

void BM_BtnRate(benchmark::State& state) {
    DressedRoom room(true);
    if (!room.error.empty()) return state.SkipWithError(room.error.c_str());
    const size_t outfitSize = RestoringDollState::Inst().tempSave.size();
    for (auto _ : state) {
        state.PauseTiming();
        room.game.store->SetFloat(PrefKeys::amountrate, 4.5f);  // four stars: no achievement pending between presses
        room.game.engine->Background().WaitIdle();  // the portrait of the press before is on the disk
        state.ResumeTiming();
        room.rate->BtnRate();
    }
    state.counters["outfit_items"] = static_cast<double>(outfitSize);
}
BENCHMARK(BM_BtnRate)->Unit(benchmark::kMillisecond);

// The frame that takes and saves the couple's portrait, as a window run has it (nothing waits for background work):
// the picture is drawn and read back on the game thread, and encoded and written beside it. Each such frame is
// paired with a plain frame of the same room, timed in turn, as the reference.
void BM_PortraitFrame(benchmark::State& state) {
    DressedRoom room(false);
    if (!room.error.empty()) return state.SkipWithError(room.error.c_str());
    FrameTimes portrait, plain;
    for (auto _ : state) {
        portrait.Time([&] {
            room.gdu->MakePicture(1);
            room.Frame();
        });
        state.PauseTiming();
        plain.Time([&] { room.Frame(); });
        // A player can't rate again before the write is done; the next pair starts from a quiet machine.
        room.game.engine->Background().WaitIdle();
        room.Frame();
        state.ResumeTiming();
    }
    portrait.Report(state, "portrait_");
    state.counters["portrait_min_ms"] = portrait.Percentile(0);
    plain.Report(state, "plain_");
}
BENCHMARK(BM_PortraitFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

// Frames of the dressing room under the open rate panel: its veil covers the whole screen and its rays turn behind
// the stars. 600 frames (update and drawing) after the stars have shown, each timed in turn with two references
// drawn by a bare SDL loop: the same frame's draws and fills as the engine made them (bare_), and the dressing room
// alone, as it is drawn under the panel (bare_room_).
//
//   build-release/atelier-bench --benchmark_filter=RatePanelFrame --benchmark_repetitions=5
void BM_RatePanelFrame(benchmark::State& state) {
    DressedRoom room(true);
    if (!room.error.empty()) return state.SkipWithError(room.error.c_str());
    auto* sdl = dynamic_cast<SdlRenderBackend*>(&room.game.platform.Renderer());
    SDL_Renderer* r = sdl ? sdl->NativeRenderer() : nullptr;
    if (!r) return state.SkipWithError("not an SDL renderer");
    RecordingBackend recorder(room.game.platform.Renderer());
    auto record = [&] {
        RenderSystem recording(recorder);
        room.game.engine->SetRenderSystem(&recording);
        recorder.recording = true;
        room.game.engine->Render();
        recorder.recording = false;
        room.game.engine->SetRenderSystem(room.game.render.get());
        return recorder;
    };
    auto settle = [&] {
        SizedRasters& sized = room.game.engine->GetResources().Sized();
        room.game.Frames(SizedRasters::kSteadyFrames + 2);
        for (int i = 0; i < 120 && sized.Pending() > 0; ++i) room.game.Frames(1);
        room.game.Frames(2);
    };
    settle();
    const RecordingBackend roomAlone = record();
    room.game.store->SetFloat(PrefKeys::amountrate, 4.5f);
    room.rate->BtnRate();
    SceneObject* rays = room.game.engine->Find("Rays");
    if (!rays || !rays->ActiveInHierarchy()) return state.SkipWithError("the rate panel shows no rays");
    room.game.Frames(120);  // the stars have shown
    settle();
    const RecordingBackend panel = record();
    FrameTimes engine, bare, bareRoom;
    for (auto _ : state) {
        for (int i = 0; i < 600; ++i) {
            engine.Time([&] { room.Frame(); });
            bare.Time([&] { BareFrame(r, panel); });
            bareRoom.Time([&] { BareFrame(r, roomAlone); });
        }
    }
    engine.Report(state);
    state.counters["min_ms"] = engine.Percentile(0);
    bare.Report(state, "bare_");
    bareRoom.Report(state, "bare_room_");
    state.counters["draws"] = room.game.render->lastDrawCount;
}
BENCHMARK(BM_RatePanelFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
