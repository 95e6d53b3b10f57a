#include "podium/ShowAchiveOnPodium.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "podium/DataAchives.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"

DEFINE_TYPE(ShowAchiveOnPodium, TypeBuilder<ShowAchiveOnPodium>("ShowAchiveOnPodium")
                                    .Base<Component>()
                                    .Field("dataAchives", &ShowAchiveOnPodium::dataAchives))

void ShowAchiveOnPodium::OnEnable() {
    DataAchives* data = dataAchives.Get();
    if (!data) {
        Log::Error("ShowAchiveOnPodium on object " + Name() + ": dataAchives is not set; no achievement shows");
        return;
    }
    int n = Preferences::GetInt(PrefKeys::SaveAchive(data->couple_id));
    if (Animator* chest = data->chestAnim.Get()) chest->SetEnabled(false);
    if (Prefs::GetNewAchiveExist(data->couple_id)) {
        --n;
        data->ShowNewWinAchice(n);
        Prefs::SetNewAchiveExist(data->couple_id, false);
    }
    // Slots beyond the podium's own do nothing, so a stored count is walked only as far as there are slots.
    const int slots = std::min<int>(n, static_cast<int>(data->achives.size()));
    for (int i = 0; i < slots; ++i) data->SetAlreadyAchive(i);
}

void ShowAchiveOnPodium::OnPointerDown(PointerEventData&) { Owner()->SetActive(false); }
