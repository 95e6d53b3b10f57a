#include "podium/HallPlace.h"

#include <algorithm>
#include <vector>

#include "platform/core/Application.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"
#include "saves/SaveManager.h"

DEFINE_TYPE(HallPlace, TypeBuilder<HallPlace>("HallPlace")
                           .Base<Component>()
                           .Field("rank", &HallPlace::rank, CanBeZero)
                           .Field("frame", &HallPlace::frame)
                           .Field("emptyNote", &HallPlace::emptyNote, CanBeEmpty))

int HallPlace::CoupleFor(int rank, const std::vector<int>& coupleIds, int lastStarted) {
    std::vector<int> order;
    // The top step: the couple dressed last, when it still exists; then the newest couples first.
    if (std::find(coupleIds.begin(), coupleIds.end(), lastStarted) != coupleIds.end()) order.push_back(lastStarted);
    for (auto it = coupleIds.rbegin(); it != coupleIds.rend(); ++it)
        if (*it != lastStarted && *it > 0) order.push_back(*it);
    return rank >= 0 && rank < static_cast<int>(order.size()) ? order[static_cast<size_t>(rank)] : 0;
}

void HallPlace::Awake() {
    // "current_couple_id" keeps the id of the couple last started minus 1.
    const int last = Preferences::HasKey(PrefKeys::current_couple_id) ? Prefs::current_couple_id() + 1 : 0;
    coupleId_ = CoupleFor(rank, SaveManager::GetSavesIndexes(), last);
    ShowObject(frame, coupleId_ > 0);
    ShowObject(emptyNote, coupleId_ <= 0);
}
