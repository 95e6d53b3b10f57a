// The group and item panels of the dress-up controller, and the arrows of the couple carousel.
#include <algorithm>
#include <functional>

#include "core/BtnItem.h"
#include "core/Doll.h"
#include "core/EquippableItem.h"
#include "core/EquippableItemGroup.h"
#include "core/EquippableItemGroupList.h"
#include "core/GameDressUp.h"
#include "core/ItemLock.h"
#include "core/RecolourPanel.h"
#include "core/VariantPanel.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "saves/PrefKeys.h"
#include "sound/backg.h"

// Fills two rows of reused buttons, one for the groups of the viewed list and one for the items of
// the selected group, and marks them by what the dolls wear. Viewing a list copies its groups,
// fills the tabs and selects group 0; selecting a group copies its items, marks the tabs, fills
// the item buttons and may move the camera. A press is turned back into an index by the button's
// position, so button k must stand for entry k of viewedItemGroups or itemsInSelectedGroup. The
// scroll arrows use a separate view and none of this state.
VariantPanel* VariantPanel::registered() { return Engine::Current().Registered<VariantPanel>(); }

namespace {
// One row of buttons, each 48.5 units wide.
constexpr float kButtonWidth = 48.5f;

// The width follows the number of entries shown, not the number of buttons made: 4 entries give 4
// * 48.5 = 194 units, whatever hidden buttons the row still holds.
void SizePanel(SceneObject* panel, int buttons) {
    if (RectTransform* rt = panel ? panel->GetRectTransform() : nullptr) rt->sizeDelta = {kButtonWidth * static_cast<float>(buttons), 0};
}

void ScrollToStart(ScrollView* view) {
    if (!view) return;
    view->SetHorizontalNormalizedPosition(0);
    view->SetVerticalNormalizedPosition(1);
}

void SetImage(SceneObject* o, const std::shared_ptr<Sprite>& sprite) {
    if (!o) return;
    if (Image* img = o->GetComponent<Image>()) img->sprite = sprite;
}

// Grows a button list with copies of its first button, named <prefix><index>, under `panel`.
void GrowButtons(std::vector<Ref<SceneObject>>& buttons, size_t wanted, SceneObject* model, SceneObject* panel, const std::string& prefix) {
    // Buttons are only added here; surplus ones stay in the list and the callers hide them. The
    // name takes the size before the append, so with one button present and wanted = 3 the copies
    // end in 1 and 2.
    while (buttons.size() < wanted) {
        if (!model || !panel) {
            Log::Error("GameDressUp: " + prefix + "0 or its panel is missing; no more buttons can be made");
            return;
        }
        SceneObject* copy = Engine::Current().Instantiate(*model, panel);
        copy->name = prefix + std::to_string(buttons.size());
        buttons.emplace_back(copy);
    }
}

// Returns -1 for a null or unknown button. The null test comes first because an empty entry of the
// list would otherwise match a null button.
int PositionOf(const std::vector<Ref<SceneObject>>& buttons, SceneObject* btn) {
    if (!btn) return -1;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].Get() == btn) return static_cast<int>(i);
    return -1;
}

void CorrectScrollPos(ScrollView* view) {
    if (!view || !view->Owner()) return;
    RectTransform* rt = view->Owner()->GetRectTransform();
    // Without a rect the size counts as {1, 0}, which picks the horizontal axis; a square view
    // goes to the vertical one. The clamp turns 0 into 0.0001 and 1 into 0.9999, and leaves 0.5
    // alone.
    Vec2 size = rt ? rt->Size() : Vec2{1, 0};
    // A scroll view resting exactly at an end ignores a push: keep it just inside.
    if (size.x > size.y) view->SetHorizontalNormalizedPosition(std::clamp(view->HorizontalNormalizedPosition(), 0.0001f, 0.9999f));
    else view->SetVerticalNormalizedPosition(std::clamp(view->VerticalNormalizedPosition(), 0.0001f, 0.9999f));
}
}  // namespace

void GameDressUp::ViewItemGroupList(int index) {
    // Mend: a list index from stored data ("enum_boy") that names no list is refused.
    if (index < 0 || index >= static_cast<int>(itemGroupsLists.size())) {
        Log::Error("GameDressUp: there is no item group list " + std::to_string(index) + " (there are " +
                   std::to_string(itemGroupsLists.size()) + "); the tabs stay as they are");
        return;
    }
    // Stored only after the range check, so a refused index changes neither the preference nor the
    // viewed list.
    Preferences::SetInt(PrefKeys::number_doll, index);
    viewedItemGroupListIndex = index;
    EquippableItemGroupList* list = itemGroupsLists[static_cast<size_t>(index)].Get();
    viewedItemGroups = list ? list->groups : std::vector<Ref<EquippableItemGroup>>{};
    PopulateItemGroupsButtons();
    if (!viewedItemGroups.empty()) SelectItemGroup(0);
}

void GameDressUp::CycleItemGroupList(Button* btnCycle) {
    if (itemGroupsLists.empty()) return;
    // Wraps round at the end: with two lists, index 1 becomes (1 + 1) % 2 = 0. The empty case has
    // to be left before this, or the remainder would divide by zero.
    viewedItemGroupListIndex = (viewedItemGroupListIndex + 1) % static_cast<int>(itemGroupsLists.size());
    if (btnCycle && btnCycle->Owner() && btnCycle->Owner()->Child(0))
        if (EquippableItemGroupList* list = itemGroupsLists[static_cast<size_t>(viewedItemGroupListIndex)].Get())
            SetImage(btnCycle->Owner()->Child(0), list->icon);
    ViewItemGroupList(viewedItemGroupListIndex);
}

void GameDressUp::PopulateItemGroupsButtons() {
    const size_t n = viewedItemGroups.size();
    SizePanel(panelItemGroups.Get(), static_cast<int>(n));
    ScrollToStart(scrollRectItemGroups.Get());
    GrowButtons(btnItemGroups, n, btnItemGroup0.Get(), panelItemGroups.Get(), "BtnItemGroup");
    // Runs over every button rather than the first n, so that tabs left from a longer list get
    // hidden: after a list of 6, a list of 4 turns buttons 4 and 5 off.
    for (size_t k = 0; k < btnItemGroups.size(); ++k) {
        SceneObject* btn = btnItemGroups[k].Get();
        if (!btn) continue;
        if (k < n) {
            btn->SetActive(true);
            if (EquippableItemGroup* group = viewedItemGroups[k].Get()) SetImage(btn->Child(0), group->icon);
        } else {
            btn->SetActive(false);
        }
    }
}

void GameDressUp::SelectItemGroup(int groupIndex) {
    if (groupIndex < 0 || groupIndex >= static_cast<int>(viewedItemGroups.size())) {
        Log::Error("GameDressUp: there is no group " + std::to_string(groupIndex) + " in the viewed list");
        return;
    }
    if (RecolourPanel* cc = colorChange.Get()) cc->HideColor();
    // The index and the item copy are both set before the refreshes below, because DisplayedGroup
    // reads the index and both refreshes walk itemsInSelectedGroup.
    selectedItemGroupIndex = groupIndex;
    EquippableItemGroup* group = viewedItemGroups[static_cast<size_t>(groupIndex)].Get();
    itemsInSelectedGroup = group ? group->items : std::vector<Ref<EquippableItem>>{};
    RefreshSelectedStateOfItemGroupsPanel();
    // Comes after the tab refresh and ends by marking every item button again, so marks set while
    // the buttons still belonged to the previous group don't last.
    PopulateItemsButtons();
    // While a couple is being started, group 0 keeps the current framing.
    if (groupIndex > 0 || !new_start) SetCameraParamsForItemGroup(groupIndex);
}

void GameDressUp::OnItemGroupBtnPressed(SceneObject* btnItemGroup) {
    if (RecolourPanel* cc = colorChange.Get()) cc->HideColor();
    // The variant panel is hidden before the selection, since selecting a group shows it again
    // when a worn item there has variants. The other order would close a panel just opened.
    if (VariantPanel* variants = VariantPanel::registered()) variants->ShowPanel(false);
    const int position = PositionOf(btnItemGroups, btnItemGroup);
    if (position < 0) return;
    SelectItemGroup(position);
    // Only a press on a known tab stores the group; the selection of group 0 made by
    // ViewItemGroupList leaves the preference as it was.
    Preferences::SetInt(PrefKeys::group_index, position);
}

void GameDressUp::OnItemBtnPressed(SceneObject* btnItem) {
    const int k = PositionOf(btnItems, btnItem);
    // Mend: a button the panel doesn't know, or one past the group's items (a stray binding), does nothing.
    if (k < 0 || k >= static_cast<int>(itemsInSelectedGroup.size())) return;
    EquippableItem* item = itemsInSelectedGroup[static_cast<size_t>(k)].Get();
    if (!item) return;
    // The toggle has to run before the wearer is asked, as the step raised below is read from the
    // doll's state after the tap and not from the toggle itself.
    ToggleItemEquippedState(item, true);
    // A set is worn through its parts: the first one tells whether the tap put it on.
    EquippableItem* probe = item;
    if (item->inHeadAndBody)
        if (SceneObject* first = item->Owner()->Child(0)) probe = first->GetComponent<EquippableItem>();
    Doll* wearer = DollFor(probe);
    RaiseDressingStep(wearer && wearer->HasItemEquipped(probe) ? DressingStep::PutOn : DressingStep::TakeOff);
}

void GameDressUp::PopulateItemsButtons() {
    const size_t n = itemsInSelectedGroup.size();
    // Sets the full width for all n items anew on each fill. UpdateItemBtnImage then takes one
    // button width off per locked item, so this must come before the loop.
    SizePanel(panelItems.Get(), static_cast<int>(n));
    ScrollToStart(scrollRectItems ? scrollRectItems->GetComponent<ScrollView>() : nullptr);
    GrowButtons(btnItems, n, btnItem0.Get(), panelItems.Get(), "BtnItem");
    for (size_t k = 0; k < btnItems.size(); ++k) {
        SceneObject* btn = btnItems[k].Get();
        if (!btn) continue;
        if (k < n) {
            // Shown first: a copy made while the model was hidden runs its creation step only now.
            btn->SetActive(true);
            UpdateItemBtnImage(static_cast<int>(k));
        } else {
            btn->SetActive(false);
        }
    }
    RefreshEquipStateOfItemsPanel();
}

// Gives button itemIndex its item and, for a progress item, its lock. An index outside the items
// or the buttons is ignored without a message, while a button without a BtnItem is logged.
void GameDressUp::UpdateItemBtnImage(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(itemsInSelectedGroup.size()) || itemIndex >= static_cast<int>(btnItems.size()))
        return;
    EquippableItem* item = itemsInSelectedGroup[static_cast<size_t>(itemIndex)].Get();
    SceneObject* btn = btnItems[static_cast<size_t>(itemIndex)].Get();
    BtnItem* b = btn ? btn->GetComponent<BtnItem>() : nullptr;
    if (!b) {
        Log::Error("GameDressUp: item button " + std::to_string(itemIndex) + " has no BtnItem");
        return;
    }
    b->SetItem(item);
    if (item && item->inProgres) {
        if (!itemForStars) Log::Error("GameDressUp: itemForStars is not set; " + item->Name() + " counts as open");
        const bool locked = IsItemLocked(item);
        b->SetLockGameProgres(locked);
        // Each locked item narrows the row by one button: 6 items with 2 locked go from 291 to 194
        // units. The result is right only when counted from the full width PopulateItemsButtons
        // has just set.
        if (locked)
            if (RectTransform* rt = panelItems ? panelItems->GetRectTransform() : nullptr) rt->sizeDelta.x -= kButtonWidth;
    }
}

EquippableItemGroup* GameDressUp::DisplayedGroup() const {
    // The marks follow the group on display; "group_index" may still name a group of the other doll's list.
    if (selectedItemGroupIndex < 0 || selectedItemGroupIndex >= static_cast<int>(viewedItemGroups.size())) return nullptr;
    return viewedItemGroups[static_cast<size_t>(selectedItemGroupIndex)].Get();
}

// Items in the lists are templates, so the worn object is looked up by name: "Hat" is sought as
// "Hat(Clone)". The doll's tree is searched depth first, a parent before its children, and only an
// active object matches. The doll comes first because another object in the scene may bear the
// same name.
EquippableItem* GameDressUp::FindDisplayedCopy(EquippableItem* item, Doll* doll) const {
    if (!item) return nullptr;
    const std::string name = item->Name() + "(Clone)";
    std::function<SceneObject*(SceneObject*)> find = [&](SceneObject* o) -> SceneObject* {
        if (o->name == name && o->ActiveInHierarchy()) return o;
        for (auto& ch : o->Children())
            if (SceneObject* r = find(ch.get())) return r;
        return nullptr;
    };
    SceneObject* copy = doll && doll->Owner() ? find(doll->Owner()) : nullptr;
    if (!copy) copy = Engine::Current().Find(name);
    return copy ? copy->GetComponent<EquippableItem>() : nullptr;
}

void GameDressUp::ShowVariantsOf(EquippableItem* item, Doll* doll) {
    VariantPanel* panel = VariantPanel::registered();
    if (!panel) return;
    // The panel is shown before the copy is sought, so it opens even if no copy is found; it is
    // then just not pointed at an item.
    panel->ShowPanel(true);
    if (EquippableItem* copy = FindDisplayedCopy(item, doll)) panel->PanelChooseEyes(copy);
}

// Besides marking the selected tab, this reopens the tools of what the viewed doll already wears
// in the group: variants for haveChangedIcons, the hue for colorizide. That is why SelectItemGroup
// hides the hue panel before and not after it. With several such items worn, the last one in the
// list is handed over last.
void GameDressUp::RefreshSelectedStateOfItemGroupsPanel() {
    if (Doll* doll = DollOfViewedList()) {
        for (size_t k = 0; k < itemsInSelectedGroup.size(); ++k) {
            EquippableItem* item = itemsInSelectedGroup[k].Get();
            if (!item || !doll->HasItemEquipped(item)) continue;
            if (item->haveChangedIcons) ShowVariantsOf(item, doll);
            if (item->colorizide)
                if (RecolourPanel* cc = colorChange.Get())
                    if (EquippableItem* copy = FindDisplayedCopy(item, doll)) cc->ChooseColoredGroup(copy);
            if (k < btnItems.size())
                if (EquippableItemGroup* g = DisplayedGroup()) SetImage(btnItems[k].Get(), g->itemBgEquipped);
        }
    }
    for (size_t k = 0; k < viewedItemGroups.size() && k < btnItemGroups.size(); ++k)
        if (EquippableItemGroup* g = viewedItemGroups[k].Get())
            SetImage(btnItemGroups[k].Get(), static_cast<int>(k) == selectedItemGroupIndex ? g->bgSelected : g->bg);
}

void GameDressUp::RefreshEquipStateOfItemsPanel() {
    if (itemsInSelectedGroup.empty()) return;
    Doll* girl = !is_active_doll.empty() ? is_active_doll[0].Get() : nullptr;
    EquippableItemGroup* group = DisplayedGroup();
    for (size_t k = 0; k < itemsInSelectedGroup.size(); ++k) {
        EquippableItem* item = itemsInSelectedGroup[k].Get();
        if (!item) continue;
        EquippableItem* probe = item;
        // A set is shown as worn through its first part.
        if (item->inHeadAndBody) {
            SceneObject* first = item->Owner()->Child(0);
            probe = first ? first->GetComponent<EquippableItem>() : nullptr;
        }
        // Variants are opened here only for entry 0 of is_active_doll, whichever list is viewed,
        // and the item itself is tested rather than the first part of a set.
        if (girl && girl->HasItemEquipped(item) && item->haveChangedIcons) ShowVariantsOf(item, girl);
        if (group && k < btnItems.size()) {
            // A backdrop is looked up on the doll that wears backdrops, because the viewed doll
            // may be the other one and its button would then show as not worn. A set without a
            // usable first part leaves probe null and counts as not worn.
            Doll* wearer = probe && probe->Owner()->GetComponent<backg>() ? DollFor(probe) : DollOfViewedList();
            const bool worn = wearer && probe && wearer->HasItemEquipped(probe);
            SetImage(btnItems[k].Get(), worn ? group->itemBgEquipped : group->itemBg);
        }
    }
}

void GameDressUp::ScrollLeftItemGroupsList() {
    ScrollView* view = scrollRectDoll.Get();
    if (!view) return;
    // The position is corrected before the push, as the push would be ignored at an end. The speed
    // is added to the present one, so quick presses build up and a press the other way slows the
    // row.
    CorrectScrollPos(view);
    view->velocity = view->velocity + Vec2{270, 0};
}

void GameDressUp::ScrollRightItemGroupsList() {
    ScrollView* view = scrollRectDoll.Get();
    if (!view) return;
    CorrectScrollPos(view);
    view->velocity = view->velocity + Vec2{-270, 0};
}
