/*
 * Offers the variants of a worn item as a row of buttons and shows the chosen one. When a doll has
 * put on a copy, PanelChooseEyes collects its children that carry ChangedIcons into eyes, gives
 * each a button and opens the stored variant. Buttons are pooled in btnItems and reused from item
 * to item. Position ties it together: button i serves eyes[i], and i is also the index that is
 * saved. A press shows the variant, stores it and announces a dressing step, while SetVariantOf
 * works directly on a copy.
 */
#include "appearance/ColorPanelItems.h"

#include <algorithm>

#include "appearance/ChangedIcons.h"
#include "core/Doll.h"
#include "core/EquippableItem.h"
#include "core/GameDressUp.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "saves/RestoringDollState.h"

ColorPanelItems* ColorPanelItems::instance() { return Engine::Current().Registered<ColorPanelItems>(); }

DEFINE_TYPE(ColorPanelItems, TypeBuilder<ColorPanelItems>("ColorPanelItems")
                                 .Base<Component>()
                                 .Field("panelItems", &ColorPanelItems::panelItems)
                                 .Field("btnStubItem", &ColorPanelItems::btnStubItem)
                                 .Field("PanelWindow", &ColorPanelItems::PanelWindow)
                                 .Method("clear", &ColorPanelItems::clear)
                                 .Method("ShowPanel", &ColorPanelItems::ShowPanel)
                                 .Method("OnItemBtnPressed", &ColorPanelItems::OnItemBtnPressed))

namespace {
// Called for each button as it is filled, which puts the row in variant order whatever order the
// pooled buttons had before. An object without a parent is left alone.
void MoveToEnd(SceneObject* o) {
    if (SceneObject* p = o->Parent()) o->SetSiblingIndex(static_cast<int>(p->ChildCount()));
}

// A variant without ChangedIcons clears the picture, so a reused button does not keep the icon of
// the previous item.
void SetButtonIcon(SceneObject* button, SceneObject* variant) {
    auto* icons = variant->GetComponent<ChangedIcons>();
    if (auto* image = button->GetComponent<Image>()) image->sprite = icons ? icons->colorSprite : nullptr;
}
}  // namespace

// The first instance keeps the place. A later one destroys its whole object and returns before
// subscribing, so events are not handled twice.
void ColorPanelItems::Awake() {
    ColorPanelItems*& registered = Engine::Current().Registered<ColorPanelItems>();
    if (registered && registered != this) {
        Engine::Current().Destroy(Owner());
        return;
    }
    registered = this;
    Engine::Current().Registered<VariantPanel>() = this;
    // Any doll's new item closes the panel; a worn copy with variants opens it again.
    Ref<ColorPanelItems> self(this);
    // The handlers hold a Ref and not a bare this, and act only while this panel is the registered
    // one.
    equippingSubscription_ = Doll::OnItemEquipping().Subscribe([self](EquippableItem*) {
        if (self && instance() == self.Get()) self->clear();
    });
    wornSubscription_ = Doll::OnItemWorn().Subscribe([self](EquippableItem* copy) {
        if (self && instance() == self.Get()) self->PanelChooseEyes(copy);
    });
}

void ColorPanelItems::OnDestroy() {
    Doll::OnItemEquipping().Unsubscribe(equippingSubscription_);
    Doll::OnItemWorn().Unsubscribe(wornSubscription_);
    equippingSubscription_ = wornSubscription_ = 0;
    // A duplicate destroyed in Awake also comes through here; the comparison keeps it from
    // clearing the registered panel's slot.
    if (ColorPanelItems*& instance = Engine::Current().Registered<ColorPanelItems>(); instance == this) instance = nullptr;
    if (VariantPanel*& registered = Engine::Current().Registered<VariantPanel>(); registered == this) registered = nullptr;
}

void ColorPanelItems::PanelChooseEyes(EquippableItem* item) {
    if (!item || !item->Owner()) {
        Log::Error("ColorPanelItems.PanelChooseEyes: no worn copy");
        return;
    }
    if (GameDressUp::Instance()) coupleId = GameDressUp::Instance()->current_couple_id;
    SceneObject* copy = item->Owner();
    // Kept for later presses: a button gives only an index, and saving it also needs the item's
    // name and the couple.
    parentEyesname = copy->name;
    // Must come before the buttons are added, since AddButton takes its slot from countBtn and
    // appends to eyes.
    clear();
    if (!item->haveChangedIcons) {
        ShowPanel(false);
        return;
    }
    ShowPanel(true);
    // Child order defines the variant index. Reordering these children in the item data would make
    // stored indices point to other variants.
    for (size_t i = 0; i < copy->ChildCount(); ++i) {
        SceneObject* child = copy->Child(i);
        if (child->GetComponent<ChangedIcons>()) AddButton(child);
    }
    if (eyes.empty()) Log::Error("ColorPanelItems: " + parentEyesname + " is marked haveChangedIcons but no child carries ChangedIcons");
    // Comes after the loop because OpenVariant checks the index against eyes and marks buttons
    // that must already exist.
    OpenVariant(RestoringDollState::Inst().LoadEyeespuple(parentEyesname, coupleId));
}

// Takes the pooled button at the next slot, or makes one from btnStubItem when that slot is empty
// or its button is gone. After an item with three variants, one with five reuses slots 0 to 2 and
// makes buttons for 3 and 4.
void ColorPanelItems::AddButton(SceneObject* variant) {
    eyes.emplace_back(variant);
    const size_t slot = static_cast<size_t>(countBtn);
    Button* button = slot < btnItems.size() ? btnItems[slot].Get() : nullptr;
    if (button) {
        SetButtonIcon(button->Owner(), variant);
        button->Owner()->SetActive(true);
        MoveToEnd(button->Owner());
    } else if (!btnStubItem || !panelItems) {
        Log::Error("ColorPanelItems on object " + Name() + ": btnStubItem or panelItems is not set, no button for variant " +
                   variant->name);
    } else {
        SceneObject* made = Engine::Current().Instantiate(*btnStubItem, panelItems.Get());
        button = made->GetComponent<Button>();
        if (!button) {
            Log::Error("ColorPanelItems: btnStubItem " + btnStubItem->name + " has no Button");
            Engine::Current().Destroy(made);
        } else {
            // The listener stays with the pooled button across items, so it passes the button and
            // not a variant; the index is looked up at press time.
            Ref<ColorPanelItems> self(this);
            Ref<Button> pressed(button);
            button->AddListener([self, pressed] {
                if (self && pressed) self->OnItemBtnPressed(pressed.Get());
            });
            // The variant is already in eyes, so the suffix is its index: the third one gets "2".
            made->name += std::to_string(eyes.size() - 1);
            made->SetActive(true);
            MoveToEnd(made);
            SetButtonIcon(made, variant);
            // A pooled button that was destroyed elsewhere is replaced in place, so position i still serves
            // variant i.
            if (slot < btnItems.size()) btnItems[slot] = Ref<Button>(button);
            else btnItems.emplace_back(button);
        }
    }
    // Rises even when no button could be made, which keeps countBtn equal to the number of entries
    // in eyes.
    ++countBtn;
}

// The fallback is shown but not saved: with three variants, a stored 4 opens variant 0 and stays
// stored until another choice is saved.
void ColorPanelItems::OpenVariant(int index) {
    if (eyes.empty()) return;
    // Mend: a stored index can outlive a change of the item data; such an index shows the first variant.
    if (index < 0 || static_cast<size_t>(index) >= eyes.size()) {
        Log::Error("ColorPanelItems: variant " + std::to_string(index) + " of " + parentEyesname + " is out of range (" +
                   std::to_string(eyes.size()) + " variants); showing the first");
        index = 0;
    }
    // All are switched off first, so at most one variant is left visible whatever was active in
    // the copy.
    for (auto& e : eyes)
        if (e) e->SetActive(false);
    if (SceneObject* shown = eyes[static_cast<size_t>(index)].Get()) shown->SetActive(true);
    // The button of the variant on show carries the "Selected" mark (a child of the button, when it has one).
    for (size_t i = 0; i < btnItems.size(); ++i)
        if (Button* b = btnItems[i].Get())
            if (SceneObject* mark = b->Owner()->FindChild("Selected")) mark->SetActive(static_cast<int>(i) == index);
}

// The buttons are hidden, not destroyed, and stay in btnItems for the next item. PanelWindow is
// left to ShowPanel.
void ColorPanelItems::clear() {
    for (auto& b : btnItems)
        if (b && b->Owner()) b->Owner()->SetActive(false);
    countBtn = 0;
    eyes.clear();
}

void ColorPanelItems::ShowPanel(bool flag) {
    if (PanelWindow) PanelWindow->SetActive(flag);
}

void ColorPanelItems::OnItemBtnPressed(Button* btnItem) {
    // The null test matters because a Ref whose button is gone also yields null; without it a null
    // argument could match such an entry.
    auto it = std::find_if(btnItems.begin(), btnItems.end(), [btnItem](const Ref<Button>& b) { return btnItem && b.Get() == btnItem; });
    if (it == btnItems.end()) {
        Log::Error("ColorPanelItems.OnItemBtnPressed: the button is not one of the variant buttons");
        return;
    }
    const int index = static_cast<int>(it - btnItems.begin());
    // The pool can be longer than the present list: with five pooled buttons and three variants,
    // index 3 is refused.
    if (static_cast<size_t>(index) >= eyes.size()) {
        Log::Error("ColorPanelItems.OnItemBtnPressed: button " + std::to_string(index) + " serves no variant of " + parentEyesname);
        return;
    }
    OpenVariant(index);
    RestoringDollState::Inst().SaveEyesPuple(parentEyesname, coupleId, index);
    // Raised last, so whoever reacts to the step finds the new variant both shown and stored.
    if (GameDressUp::Instance()) GameDressUp::Instance()->RaiseDressingStep(DressingStep::Variant);
}

// Gathers the variants from the copy and not from eyes, so the item need not be the one on the
// panel. The couple is held in a local, which leaves the panel's coupleId alone. No dressing step
// is raised.
void ColorPanelItems::SetVariantOf(EquippableItem* item, int index) {
    if (!item || !item->Owner()) return;
    SceneObject* copy = item->Owner();
    const int couple = GameDressUp::Instance() ? GameDressUp::Instance()->current_couple_id : coupleId;
    std::vector<SceneObject*> variants;
    for (size_t i = 0; i < copy->ChildCount(); ++i)
        if (copy->Child(i)->GetComponent<ChangedIcons>()) variants.push_back(copy->Child(i));
    // Unlike OpenVariant, a bad index changes nothing here: neither the visible variant nor the
    // stored one.
    if (index < 0 || static_cast<size_t>(index) >= variants.size()) {
        Log::Error("ColorPanelItems: variant " + std::to_string(index) + " of " + copy->name + " is out of range; not set");
        return;
    }
    for (size_t i = 0; i < variants.size(); ++i) variants[i]->SetActive(static_cast<int>(i) == index);
    RestoringDollState::Inst().SaveEyesPuple(copy->name, couple, index);
}
