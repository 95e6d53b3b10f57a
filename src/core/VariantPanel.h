#pragma once

class EquippableItem;

// The variant panel of the dress-up scene as the controller drives it: closed when another group is chosen,
// opened for the worn copy on show that has variants. The appearance folder's panel implements it and
// registers itself (Engine::Registered<VariantPanel>) while it is in the scene; with none registered no variants
// are shown.
class VariantPanel {
public:
    // The one registered in the running engine, or null.
    static VariantPanel* registered();

    // Shows the variants of the worn copy `item`, or hides the panel when it has none.
    virtual void PanelChooseEyes(EquippableItem* item) = 0;
    virtual void ShowPanel(bool flag) = 0;

protected:
    ~VariantPanel() = default;
};
