#include "podium/ShowAchiveOnPodium.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "podium/DataAchives.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"

DEFINE_TYPE(ShowAchiveOnPodium,
            TypeBuilder<ShowAchiveOnPodium>("ShowAchiveOnPodium").Base<Component>().Field("dataAchives", &ShowAchiveOnPodium::dataAchives))

void ShowAchiveOnPodium::OnEnable() {
    DataAchives* data = dataAchives.Get();
    if (!data) {
        Log::Error("ShowAchiveOnPodium on object " + Name() + ": dataAchives is not set; no achievement shows");
        return;
    }
    // Wide enough that no stored count overflows on the way down.
    int64_t n = Preferences::GetInt(PrefKeys::SaveAchive(data->couple_id));
    if (Animator* chest = data->chestAnim.Get()) chest->SetEnabled(false);
    // Only a granted award is the newest of the count; one still pending is counted (and shown) at the next
    // build of the list.
    if (Prefs::GetNewAchiveGranted(data->couple_id)) {
        --n;
        if (n >= 0 && n <= std::numeric_limits<int>::max()) data->ShowNewWinAchice(static_cast<int>(n));
        Prefs::SetNewAchiveExist(data->couple_id, false);
    }
    // Slots beyond the podium's own do nothing, so a stored count is walked only as far as there are slots.
    const int64_t slots = std::min<int64_t>(n, static_cast<int64_t>(data->achives.size()));
    for (int i = 0; i < slots; ++i) data->SetAlreadyAchive(i);
}

void ShowAchiveOnPodium::OnPointerDown(PointerEventData&) { Owner()->SetActive(false); }
