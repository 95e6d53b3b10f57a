#pragma once
#include <string>
#include <vector>

#include "core/VariantPanel.h"
#include "platform/core/Component.h"

class Button;
class EquippableItem;
class SceneObject;

// The variant panel: one button per variant of the worn item (its children marked ChangedIcons). The
// choice is remembered per couple under the worn copy's name. Buttons are pooled, never destroyed.
class ColorPanelItems : public Component, public VariantPanel {
    COMPONENT_TYPE(ColorPanelItems)
public:
    // The running engine's panel (the first awake), or null.
    static ColorPanelItems* instance();

    Ref<SceneObject> panelItems;
    Ref<SceneObject> btnStubItem;
    Ref<SceneObject> PanelWindow;
    std::vector<Ref<Button>> btnItems;
    std::vector<Ref<SceneObject>> eyes;
    int countBtn = 0;
    std::string parentEyesname;
    int coupleId = 0;

    void Awake() override;
    void OnDestroy() override;

    // Shows the variants of the worn copy `item`, or hides the panel when it has none.
    void PanelChooseEyes(EquippableItem* item) override;
    void clear();
    void ShowPanel(bool flag) override;
    void OnItemBtnPressed(Button* btnItem);
    // Stores variant `index` for the worn copy `item` and shows it, on the panel too when the panel serves
    // that copy. For undo and redo.
    void SetVariantOf(EquippableItem* item, int index);

private:
    void AddButton(SceneObject* variant);
    void OpenVariant(int index);
    int equippingSubscription_ = 0;
    int wornSubscription_ = 0;
};
