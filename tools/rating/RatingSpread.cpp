// How the stars and the jury spread over the outfits players make: dresses the shipped girl in many random
// outfits through the dressing room's own tap path (so the outfit check scores them as in play), rates each as
// the rate button does after a player's first rating, draws the jury as the show does, and prints the spread.
//
//   build/rating-spread [--outfits N] [--seed S]
//
// The outfits: a face (hair, eyes, brows, lips), most of the time a complete outfit (a dress, or a top with a
// skirt or trousers, and shoes), now and then one part missing, and 0 to 7 accessories, from the items a new
// player has open. Also a few fixed outfits a designer tunes against.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../../bench/HeadlessGame.h"
#include "appearance/CheckItemComplect.h"
#include "core/Doll.h"
#include "core/EquippableItem.h"
#include "core/EquippableItemGroup.h"
#include "core/EquippableItemGroupList.h"
#include "core/GameDressUp.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneLoader.h"
#include "progression/RaitingManager.h"
#include "progression/Rate.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"

namespace {

struct Room {
    HeadlessGame game{nullptr, true};
    GameDressUp* gdu = nullptr;
    CheckItemComplect* check = nullptr;
    std::map<std::string, EquippableItemGroup*> groups;  // "Tops" -> the girl's tab

    bool Open() {
        if (!game.ok || !game.engine->LoadFirstScene(game.engine->SceneFile("GameDressUp"))) return false;
        game.Frames(2);
        gdu = GameDressUp::Instance();
        check = CheckItemComplect::instance();
        SceneObject* girl = game.engine->GetTemplates().Get("dolls/Girl1");
        if (!gdu || !check || !girl || gdu->itemGroupsLists.empty() || !gdu->itemGroupsLists[0]) return false;
        gdu->current_couple_id = 1;
        gdu->StartGameWithDoll(girl->GetComponent<Doll>());
        game.Frames(2);
        for (auto& g : gdu->itemGroupsLists[0]->groups)
            if (g) groups[g->Name().substr(0, g->Name().find('_'))] = g.Get();
        game.store->SetInt(PrefKeys::First_L, 1);
        return true;
    }

    Doll* Girl() const { return gdu->DollAt(0); }

    // The open items of a group, in tab order.
    std::vector<EquippableItem*> Open(const std::string& group) const {
        std::vector<EquippableItem*> out;
        auto it = groups.find(group);
        if (it == groups.end()) return out;
        for (auto& ref : it->second->items)
            if (ref && !gdu->IsItemLocked(ref.Get())) out.push_back(ref.Get());
        return out;
    }

    EquippableItem* Any(const std::string& group) const {
        auto items = Open(group);
        return items.empty() ? nullptr : items[static_cast<size_t>(Random::Range(0, static_cast<int>(items.size())))];
    }

    EquippableItem* Cheapest(const std::string& group) const {
        EquippableItem* best = nullptr;
        for (EquippableItem* item : Open(group))
            if (!best || item->value_for_rate < best->value_for_rate) best = item;
        return best;
    }

    // Everything off but the backdrop, then `outfit` on, one tap each as the item buttons do.
    void Dress(const std::vector<EquippableItem*>& outfit) {
        Doll* girl = Girl();
        for (auto& [id, ref] : gdu->RestoreDict()) {
            EquippableItem* item = ref.Get();
            if (item && !item->inHeadAndBody && gdu->DollFor(item) == girl && girl->HasItemEquipped(item) &&
                gdu->CanUnequipItemWithoutReplacement(item))
                gdu->ToggleItemEquippedState(item, true);
        }
        for (EquippableItem* item : outfit)
            if (item && !girl->HasItemEquipped(item)) gdu->ToggleItemEquippedState(item, true);
    }

    struct Verdict {
        float score = 0;
        int stars = 0;
        int jury = 0;
        int cap = 0;
    };

    // The rate button after a first rating, and the jury the show would draw for the stored score.
    Verdict Judge() const {
        Verdict v;
        v.score = Prefs::amountrate();
        v.cap = check->maxStar;
        v.stars = std::clamp(std::min(Rate::StarsForScore(v.score), check->maxStar), 1, 5);
        v.jury = RaitingManager::JuryTotalFor(Preferences::GetInt(PrefKeys::amountrate));
        return v;
    }
};

const char* kAccessories[] = {"EarRings", "Necklace", "Jackets", "Hats", "Glasses", "Bags", "Pets", "Tattoos"};

std::vector<EquippableItem*> RandomOutfit(const Room& room) {
    std::vector<EquippableItem*> out = {room.Any("Hair"), room.Any("Eyes"), room.Any("Brows"), room.Any("Lips")};
    // One time in six a part is missing: a player on the way to a complete outfit.
    const int missing = Random::value() < 1.0f / 6 ? Random::Range(0, 3) : -1;
    if (Random::value() < 0.3f) {
        if (missing != 0) out.push_back(room.Any("Dresses"));
    } else {
        if (missing != 0) out.push_back(room.Any("Tops"));
        if (missing != 1) out.push_back(room.Any(Random::value() < 0.5f ? "Skirts" : "Pants"));
    }
    if (missing != 2) out.push_back(room.Any("Shoes"));
    std::vector<std::string> acc(std::begin(kAccessories), std::end(kAccessories));
    const int k = Random::Range(0, 8);
    for (int i = 0; i < k; ++i) {
        const size_t j = static_cast<size_t>(Random::Range(i, static_cast<int>(acc.size())));
        std::swap(acc[static_cast<size_t>(i)], acc[j]);
        out.push_back(room.Any(acc[static_cast<size_t>(i)]));
    }
    return out;
}

void PrintFixed(Room& room, const char* what, const std::vector<EquippableItem*>& outfit) {
    room.Dress(outfit);
    const auto v = room.Judge();
    std::printf("  %-46s score %5.2f  cap %d  stars %d  jury %2d\n", what, static_cast<double>(v.score), v.cap, v.stars, v.jury);
}

}  // namespace

int main(int argc, char** argv) {
    int outfits = 2000;
    uint32_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--outfits")) outfits = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--seed")) seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    Room room;
    if (!room.Open()) {
        std::fprintf(stderr, "rating-spread: the shipped dressing room did not open\n");
        return 1;
    }
    Random::Seed(seed);

    int stars[6] = {};
    std::map<std::string, int> jury;
    int crowns = 0, presents = 0, complete = 0, completeFive = 0, completeLow = 0;
    double sum = 0;
    for (int n = 0; n < outfits; ++n) {
        room.Dress(RandomOutfit(room));
        const auto v = room.Judge();
        ++stars[v.stars];
        sum += v.score;
        const char* band = v.jury < 10 ? " 4-9 " : v.jury < 15 ? "10-14" : v.jury == 15 ? " 15  " : "16-20";
        ++jury[band];
        crowns += v.jury >= 15;
        presents += v.jury > 15;
        if (room.check->complect) {
            ++complete;
            completeFive += v.stars == 5;
            completeLow += v.stars <= 3;
        }
    }
    const auto pct = [outfits](int k) { return 100.0 * k / outfits; };
    std::printf("%d random outfits (seed %u), mean score %.2f\n", outfits, seed, sum / outfits);
    std::printf("stars:");
    for (int s = 1; s <= 5; ++s) std::printf("  %d: %5.1f%%", s, pct(stars[s]));
    std::printf("\njury total:");
    for (const char* band : {" 4-9 ", "10-14", " 15  ", "16-20"}) std::printf("  %s: %5.1f%%", band, pct(jury[band]));
    std::printf("\ncrown %.1f%%, present %.1f%%; complete outfits %d: 5 stars %.1f%%, 1-3 stars %.1f%%\n", pct(crowns), pct(presents),
                complete, complete ? 100.0 * completeFive / complete : 0.0, complete ? 100.0 * completeLow / complete : 0.0);

    std::printf("fixed outfits:\n");
    SceneObject* girlTemplate = room.game.engine->GetTemplates().Get("dolls/Girl1");
    std::vector<EquippableItem*> face;
    for (auto& ref : girlTemplate->GetComponent<Doll>()->defaultDollSpecificItems)
        if (ref) face.push_back(ref.Get());
    auto with = [&face](std::vector<EquippableItem*> more) {
        std::vector<EquippableItem*> out = face;
        out.insert(out.end(), more.begin(), more.end());
        return out;
    };
    PrintFixed(room, "the default girl and one top", with({room.Cheapest("Tops")}));
    PrintFixed(room, "minimal complete (cheapest top, skirt, shoes)",
               with({room.Cheapest("Tops"), room.Cheapest("Skirts"), room.Cheapest("Shoes")}));
    auto items = [&room](const char* group, size_t i) {
        auto open = room.Open(group);
        return open.empty() ? nullptr : open[std::min(i, open.size() - 1)];
    };
    PrintFixed(room, "complete with a bag and earrings",
               with({items("Tops", 3), items("Skirts", 3), items("Shoes", 1), items("Bags", 1), items("EarRings", 0)}));
    PrintFixed(room, "rich: dress, shoes, jacket, hat, bag, earrings",
               with({items("Dresses", 1), items("Shoes", 3), items("Jackets", 1), items("Hats", 0), items("Bags", 0), items("EarRings", 0),
                     items("Necklace", 0)}));
    std::vector<EquippableItem*> everything = with({items("Tops", 3), items("Skirts", 3), items("Shoes", 3)});
    for (const char* a : kAccessories) everything.push_back(items(a, 0));
    PrintFixed(room, "complete with every kind of accessory", everything);
    return 0;
}
