#include "core/ColorKeyCheck.h"

#include <map>
#include <string>

#include "core/EquippableItem.h"
#include "platform/core/Log.h"

namespace {
std::string Describe(const EquippableItem& item) { return item.itemId.empty() ? item.Name() : item.itemId; }
}  // namespace

// Mend: the hue and the variant of a worn copy share one stored key, so data that mixes them would read a
// hue as a variant index (or the reverse). Such data is reported at start-up.
void CheckColourAndVariantKeysDoNotCollide(const std::vector<EquippableItem*>& items) {
    std::map<std::string, const EquippableItem*> recolourable, withVariants;
    for (const EquippableItem* item : items) {
        if (!item) continue;
        if (item->colorizide && item->haveChangedIcons)
            Log::Error("Item " + Describe(*item) +
                       " is both colorizide and haveChangedIcons: its hue and its variant would be stored under the same key");
        if (item->colorizide) recolourable.emplace(item->Name(), item);
        if (item->haveChangedIcons) withVariants.emplace(item->Name(), item);
    }
    for (auto& [name, coloured] : recolourable) {
        auto it = withVariants.find(name);
        if (it == withVariants.end() || it->second == coloured) continue;
        Log::Error("Items " + Describe(*coloured) + " (colorizide) and " + Describe(*it->second) +
                   " (haveChangedIcons) share the object name " + name + ": their hue and variant would be stored under the same key");
    }
}
