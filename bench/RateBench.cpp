// The rate button as a whole, on the shipped dressing room with both dolls dressed: it writes the couple's
// outfit, judges, stores the rated garments, captures the couple's portrait and encodes it as PNG, and books
// the stars on the items-for-stars bar. Headless, pinned software renderer.
//
//   tools/bench.sh --benchmark_filter=Rate
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "core/Doll.h"
#include "core/GameDressUp.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "progression/Rate.h"
#include "saves/PrefKeys.h"
#include "saves/RestoringDollState.h"

namespace {

// A complete outfit and a full face: every press stores a dozen-item outfit.
const std::vector<std::string> kOutfit = {
    "Hair_girl_1/Hair3", "Eyes_girl_1/Eyes2", "Lips_girl_1/Lips2", "EarRings_girl_1/EarRings2", "Necklace_girl_1/Necklace1",
    "Tops_girl_1/Top4", "Jackets_girl_1/Jacket2", "Skirts_girl_1/Skirt4", "Shoes_girl_1/Shoes3", "Bags_girl_1/Bag3",
    "Glasses_girl_1/Glasses2", "Pets_girl_1/Pet1"};

void BM_BtnRate(benchmark::State& state) {
    HeadlessGame game;
    if (!game.ok || !game.engine->LoadFirstScene(game.engine->SceneFile("GameDressUp"))) return state.SkipWithError("no dressing room");
    game.Frames(2);
    GameDressUp* gdu = GameDressUp::Instance;
    SceneObject* ctrl = game.engine->Find("GameController");
    Rate* rate = ctrl ? ctrl->GetComponent<Rate>() : nullptr;
    SceneObject* girl = game.engine->GetTemplates().Get("dolls/Girl1");
    if (!gdu || !rate || !girl) return state.SkipWithError("the scene has no controller, rate or girl");
    gdu->current_couple_id = 1;
    gdu->StartGameWithDoll(girl->GetComponent<Doll>());
    game.Frames(2);
    for (const std::string& id : kOutfit) {
        auto it = gdu->RestoreDict().find(id);
        if (it == gdu->RestoreDict().end() || !it->second) return state.SkipWithError(("no item " + id).c_str());
        if (!gdu->ActiveDoll()->HasItemEquipped(it->second.Get())) gdu->ToggleItemEquippedState(it->second.Get(), true);
    }
    game.Frames(2);
    game.store->SetInt(PrefKeys::First_L, 1);
    const size_t outfitSize = RestoringDollState::Inst().tempSave.size();
    for (auto _ : state) {
        state.PauseTiming();
        game.store->SetFloat(PrefKeys::amountrate, 4.5f);  // four stars: no achievement pending between presses
        state.ResumeTiming();
        rate->BtnRate();
    }
    state.counters["outfit_items"] = static_cast<double>(outfitSize);
}
BENCHMARK(BM_BtnRate)->Unit(benchmark::kMillisecond);

}  // namespace
