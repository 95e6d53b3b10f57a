/*
 * Sets up the couple selection once, from the number of saves. With no save it books save 1 as the
 * current one and opens on the girls. Both branches write all three objects and
 * new_couple_pressed, so neither the states set in the scene nor a flag left from an earlier visit
 * carries over.
 */
#include "podium/PodiumStarter.h"

#include "saves/Prefs.h"
#include "saves/SaveManager.h"

DEFINE_TYPE(PodiumStarter, TypeBuilder<PodiumStarter>("PodiumStarter")
                               .Base<Component>()
                               .Field("scrollCouples", &PodiumStarter::scrollCouples)
                               .Field("scrollGirls", &PodiumStarter::scrollGirls)
                               .Field("icon_girl", &PodiumStarter::icon_girl))

namespace {
void SetShown(const Ref<SceneObject>& o, bool shown) {
    if (SceneObject* obj = o.Get()) obj->SetActive(shown);
}
}  // namespace

void PodiumStarter::Start() {
    if (SaveManager::GetSavesCount() <= 0) {
        // The first couple: the player starts by choosing a girl.
        Prefs::save_count(1);
        Prefs::current_save(Prefs::save_count());
        SetShown(scrollCouples, false);
        SetShown(icon_girl, true);
        SetShown(scrollGirls, true);
        Prefs::new_couple_pressed(1);
    } else {
        SetShown(scrollCouples, true);
        SetShown(icon_girl, false);
        SetShown(scrollGirls, false);
        Prefs::new_couple_pressed(0);
    }
}
