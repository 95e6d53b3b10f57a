#pragma once
#include "platform/core/Component.h"

class EquippableItem;

// The hue panel of the dress-up scene as the controller and the undo history drive it: it serves one worn copy
// of a recolourable item at a time. The hue slider implements it; the controller's designer field names it.
class RecolourPanel : public Component {
    COMPONENT_TYPE(RecolourPanel)
public:
    // Makes the worn copy `coloredItem` the tint target and shows its stored hue.
    virtual void ChooseColoredGroup(EquippableItem* coloredItem) = 0;
    virtual void HideColor() = 0;
    // Sets and stores the hue of the worn copy `coloredItem`, as the panel would.
    virtual void SetHueOf(EquippableItem* coloredItem, float hue) = 0;
};
