/*
 * Judges the active doll's outfit whenever Check is called. Start registers the instance under its
 * own type and under OutfitCheck, so code that knows only the interface reaches the same object.
 * Each Check rebuilds the part flags, star cap, garment list and total value, then compares the
 * joined list with the one stored for the couple to decide on the rate button.
 */
#include "appearance/CheckItemComplect.h"

#include <algorithm>

#include "core/EquippableItem.h"
#include "core/GameDressUp.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"

CheckItemComplect* CheckItemComplect::instance() { return Engine::Current().Registered<CheckItemComplect>(); }

DEFINE_TYPE(CheckItemComplect,
            TypeBuilder<CheckItemComplect>("CheckItemComplect").Base<Component>().Field("btnRate", &CheckItemComplect::btnRate))

void CheckItemComplect::Start() {
    Engine::Current().Registered<CheckItemComplect>() = this;
    Engine::Current().Registered<OutfitCheck>() = this;
    if (btnRate) btnRate->SetActive(false);
    else Log::Error("CheckItemComplect on object " + Name() + ": btnRate is not set");
}

// Each slot is cleared only while it still holds this object, because a later Start may have put
// another instance there.
void CheckItemComplect::OnDestroy() {
    if (CheckItemComplect*& instance = Engine::Current().Registered<CheckItemComplect>(); instance == this) instance = nullptr;
    if (OutfitCheck*& registered = Engine::Current().Registered<OutfitCheck>(); registered == this) registered = nullptr;
}

// Check compares the result with a stored string, so a changed separator would stop older stored
// lists from matching.
std::string CheckItemComplect::CreateStringItems(const std::vector<std::string>& strL) {
    std::string out;
    for (const std::string& s : strL) out += s + "/";
    return out;
}

void CheckItemComplect::Check(const std::vector<EquippableItem*>& listItems) {
    const int coupleId = GameDressUp::Instance() ? GameDressUp::Instance()->current_couple_id : 0;
    Prefs::amountrate(0.0f);
    Log::Info("In check current_couple_id " + std::to_string(coupleId));

    colorCntGirl.clear();
    girlClothes.clear();
    girl_up = girl_midle = girl_bottom = false;
    added = false;

    float amount = 0.0f;
    for (EquippableItem* item : listItems) {
        if (!item) continue;
        // A garment covering several parts (a dress) is listed once.
        const std::pair<bool, bool*> parts[] = {
            {item->middle_cloth, &girl_midle}, {item->upper_cloth, &girl_up}, {item->bottom_cloth, &girl_bottom}};
        for (auto [covers, dollFlag] : parts) {
            if (!covers) continue;
            *dollFlag = true;
            // One garment may set several flags, but its name goes in once: a dress with middle
            // and upper sets two flags and adds one entry.
            if (!added) {
                girlClothes.push_back(item->Name());
                added = true;
            }
        }
        // Number 0 is left out of the colour count, and the set counts two garments with the same
        // number once.
        if (item->colorNumber != 0) colorCntGirl.insert(item->colorNumber);
        added = false;
        amount += item->value_for_rate;
    }
    Prefs::amountrate(amount);

    // Middle part alone, or with bottom, gives 3; with upper 4; with both 5. Without a middle part
    // the cap is 2, even when upper and bottom are worn.
    if (girl_midle) maxStar = girl_up ? (girl_bottom ? 5 : 4) : 3;
    else maxStar = 2;
    // A complete outfit in five or more colours gets at most four stars.
    if (colorCntGirl.size() >= 5 && maxStar >= 5) maxStar = 4;
    complect = girl_up && girl_midle && girl_bottom;

    // Sorted, so the same garments put on in another order give the same string.
    std::sort(girlClothes.begin(), girlClothes.end());
    const std::string joined = CreateStringItems(girlClothes);
    const std::string lastRated = Preferences::GetString(PrefKeys::GirlItems(coupleId));
    // The flags, cap and amount are already updated here, so a missing button costs only its own
    // switching.
    if (!btnRate) return;
    if (lastRated == joined) btnRate->SetActive(false);
    else if (Preferences::GetInt(PrefKeys::First_L) != 0 || complect) btnRate->SetActive(true);
}
