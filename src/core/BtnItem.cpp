#include "core/BtnItem.h"

#include "core/EquippableItem.h"
#include "platform/Image.h"

DEFINE_TYPE(BtnItem, TypeBuilder<BtnItem>("BtnItem")
                         .Base<Component>()
                         .Field("lockGameProgres", &BtnItem::lockGameProgres)
                         .Field("backGameProgres", &BtnItem::backGameProgres)
                         .Field("breakGlass", &BtnItem::breakGlass)
                         .Field("icon", &BtnItem::icon)
                         .Field("myItem", &BtnItem::myItem, HiddenFromDesigner))

namespace {
void Show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* obj = o.Get()) obj->SetActive(on);
}
}  // namespace

void BtnItem::DisableAllLock() {
    Show(lockGameProgres, false);
    Show(backGameProgres, false);
    Show(breakGlass, false);
}

void BtnItem::SetItem(EquippableItem* item) {
    myItem = item;
    std::shared_ptr<Sprite> sprite;
    Color tint = Color::White();
    if (item) item->GetIcon(sprite, tint);
    if (Image* img = icon.Get()) {
        img->sprite = sprite;
        img->color = tint;
    }
    Show(breakGlass, false);
    bool progress = item && item->inProgres;
    Show(backGameProgres, progress);
    Show(lockGameProgres, progress);
}

void BtnItem::SetLockGameProgres(bool set) {
    Show(lockGameProgres, set);
    DisableAll(!set);
}

void BtnItem::DisableAll(bool flag) {
    if (Owner()) Owner()->SetActive(flag);
}
