/*
 * Shows a chest as open or shut by switching scene objects on and off. A tap flips isopen and
 * derives the objects, the doll's tint and the sound from the new value, so code that opens the
 * chest another way must set isopen for the next tap to shut it.
 */
#include "podium/Chest.h"

#include "platform/ui/Image.h"
#include "sound/SoudsStarter.h"

DEFINE_TYPE(Chest, TypeBuilder<Chest>("Chest")
                       .Base<Component>()
                       .Field("dollImage", &Chest::dollImage)
                       .Field("mylight", &Chest::mylight)
                       .Field("open", &Chest::open)
                       .Field("close", &Chest::close)
                       .Field("achivePanel", &Chest::achivePanel)
                       .Field("isopen", &Chest::isopen)
                       .Field("soudsStarter", &Chest::soudsStarter)
                       .Method("onClick_chest", &Chest::onClick_chest)
                       .Method("CloseChest", &Chest::CloseChest))

namespace {
void SetShown(const Ref<SceneObject>& o, bool shown) {
    // An unset reference is skipped.
    if (SceneObject* obj = o.Get()) obj->SetActive(shown);
}
}  // namespace

void Chest::onClick_chest() {
    isopen = !isopen;
    SetShown(mylight, isopen);
    SetShown(achivePanel, isopen);
    SetShown(open, isopen);
    SetShown(close, !isopen);
    // Black turns the picture into a silhouette; white gives its own colours back.
    if (Image* img = dollImage.Get()) img->color = isopen ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
    if (SoudsStarter* s = soudsStarter.Get()) s->Play(isopen ? "OpenChest" : "CloseChest");
}

void Chest::CloseChest() {
    SetShown(mylight, false);
    SetShown(close, true);
    SetShown(achivePanel, false);
    SetShown(open, false);
}
