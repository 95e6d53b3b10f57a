/*
 * Turns a couple's saved text into the pending outfit: it chooses between draft and rated list,
 * parses each element, and drops unreadable and repeated ones. What remains goes into the store's
 * shared tempSave in saved order. Each call clears and refills that list, and the caller receives
 * a copy.
 */
#include "core/OutfitRestore.h"

#include <optional>
#include <unordered_set>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "saves/PrefKeys.h"

std::vector<RestoringDollState::Item> OutfitRestore::LoadPending(int coupleId) {
    using Item = RestoringDollState::Item;
    RestoringDollState& store = RestoringDollState::Inst();
    // Gives an empty optional instead of letting the exception out, so one unreadable element
    // doesn't end the load; the loop below skips the empty ones.
    const auto parse = [](const std::string& where, const std::string& text) {
        try {
            return std::optional<Item>(Item(text));
        } catch (const SplittingError&) {
            Log::Error("GameDressUp: saved outfit element " + where + " = '" + Log::Excerpt(text) +
                       "' is not <group>/<item>; it is skipped");
            return std::optional<Item>();
        }
    };
    // Work not yet rated comes back first; without it, the outfit of the last rating.
    const std::vector<std::string> draft = RestoringDollState::LoadDraft(coupleId);
    const std::string listName = draft.empty() ? PrefKeys::OutfitListName(coupleId) : PrefKeys::DraftOutfit(coupleId);
    std::vector<std::optional<Item>> loaded;
    if (!draft.empty()) {
        for (size_t i = 0; i < draft.size(); ++i) loaded.push_back(parse(listName + " line " + std::to_string(i + 1), draft[i]));
    } else {
        loaded = RestoringDollState::LoadList<std::optional<Item>>(
            listName, [&parse](const std::string& key) { return parse(key, Preferences::GetString(key)); });
    }
    // A repeat is damage: restoring it would toggle the item off again and cost a full equip per copy.
    store.tempSave.clear();
    std::unordered_set<std::string> seen;
    size_t repeats = 0;
    for (auto& e : loaded) {
        if (!e) continue;
        // insert reports false for text already seen. For A, B, A the third element only raises
        // repeats to 1, and tempSave ends as A, B.
        if (!seen.insert(e->ToString()).second) {
            ++repeats;
            continue;
        }
        store.tempSave.push_back(std::move(*e));
    }
    if (repeats > 0)
        Log::Error("GameDressUp: the saved outfit " + listName + " lists " + std::to_string(repeats) +
                   " items more than once; each is restored once");
    return store.tempSave;
}
