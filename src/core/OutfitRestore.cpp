/*
 * Reads a couple's saved list, drops unreadable and repeated entries, and leaves the rest in the
 * shared RestoringDollState as the pending outfit. The caller receives a copy of those entries.
 */
#include "core/OutfitRestore.h"

#include <optional>
#include <unordered_set>

#include "platform/Application.h"
#include "platform/Log.h"
#include "saves/PrefKeys.h"

std::vector<RestoringDollState::Item> OutfitRestore::LoadPending(int coupleId) {
    using Item = RestoringDollState::Item;
    RestoringDollState& store = RestoringDollState::Inst();
    const std::string listName = PrefKeys::OutfitListName(coupleId);

    // The optional lets one bad element come back empty, so its exception doesn't end the reading
    // of the whole list.
    std::vector<std::optional<Item>> loaded = RestoringDollState::LoadList<std::optional<Item>>(listName, [](const std::string& key) {
        std::string text = Preferences::GetString(key);
        try {
            return std::optional<Item>(Item(text));
        } catch (const SplittingError&) {
            Log::Error("GameDressUp: saved outfit element " + key + " = '" + Log::Excerpt(text) + "' is not <group>/<item>; it is skipped");
            return std::optional<Item>();
        }
    });
    // A repeat is damage: restoring it would toggle the item off again and cost a full equip per copy.
    store.tempSave.clear();
    std::unordered_set<std::string> seen;
    size_t repeats = 0;
    for (auto& e : loaded) {
        if (!e) continue;
        // Entries are compared by their text, and the first copy keeps its place: a/1, b/2, a/1
        // becomes a/1, b/2.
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
