/*
 * Fills an item button from an EquippableItem and switches its overlay objects. SetItem sets icon
 * and tint and takes both progress overlays from the item's inProgres flag, while
 * SetLockGameProgres switches the lock overlay and the whole button in opposite directions.
 */
#include "core/BtnItem.h"

#include "core/EquippableItem.h"
#include "platform/ui/Image.h"

DEFINE_TYPE(BtnItem, TypeBuilder<BtnItem>("BtnItem")
                         .Base<Component>()
                         .Field("lockGameProgres", &BtnItem::lockGameProgres)
                         .Field("backGameProgres", &BtnItem::backGameProgres)
                         .Field("breakGlass", &BtnItem::breakGlass)
                         .Field("icon", &BtnItem::icon)
                         .Field("myItem", &BtnItem::myItem, HiddenFromDesigner))

void BtnItem::DisableAllLock() {
    ShowObject(lockGameProgres, false);
    ShowObject(backGameProgres, false);
    ShowObject(breakGlass, false);
}

void BtnItem::SetItem(EquippableItem* item) {
    myItem = item;
    std::shared_ptr<Sprite> sprite;
    // Without an item the sprite stays null and the tint white, so the previous item's picture is
    // cleared.
    Color tint = Color::White();
    if (item) item->GetIcon(sprite, tint);
    if (Image* img = icon.Get()) {
        img->sprite = sprite;
        img->color = tint;
    }
    ShowObject(breakGlass, false);
    bool progress = item && item->inProgres;
    ShowObject(backGameProgres, progress);
    ShowObject(lockGameProgres, progress);
}

void BtnItem::SetLockGameProgres(bool set) {
    ShowObject(lockGameProgres, set);
    DisableAll(!set);
}

// The flag is the new active state: false hides the button, hence the !set above.
void BtnItem::DisableAll(bool flag) {
    if (Owner()) Owner()->SetActive(flag);
}
