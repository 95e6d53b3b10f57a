#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class EquippableItem;
class Image;

// One button of the item panel: the item's picture and the overlays of an item unlocked by stars.
class BtnItem : public Component {
    COMPONENT_TYPE(BtnItem)
public:
    Ref<SceneObject> lockGameProgres;
    Ref<SceneObject> backGameProgres;
    Ref<SceneObject> breakGlass;
    Ref<Image> icon;

    void Awake() override { DisableAllLock(); }

    void SetItem(EquippableItem* item);
    // A locked progress item's button is hidden altogether; the lock overlay shows while it is locked.
    void SetLockGameProgres(bool set);
    void DisableAll(bool flag);
    void DisableAllLock();
    EquippableItem* MyItem() const { return myItem.Get(); }

private:
    Ref<EquippableItem> myItem;
};
