#include "core/GameDressUp.h"

#include <algorithm>

#include "core/ColorKeyCheck.h"
#include "core/Doll.h"
#include "core/EquippableItem.h"
#include "core/EquippableItemGroup.h"
#include "core/EquippableItemGroupList.h"
#include "core/ItemLock.h"
#include "core/OutfitCheck.h"
#include "core/OutfitRestore.h"
#include "core/PortraitMaker.h"
#include "core/RecolourPanel.h"
#include "core/TouchScreen.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScrollView.h"
#include "saves/PortraitPath.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"
#include "saves/RestoringDollState.h"
#include "sound/WebLinks.h"
#include "sound/backg.h"

DEFINE_TYPE(GameDressUp, TypeBuilder<GameDressUp>("GameDressUp")
                             .Base<Game>()
                             .Require<Camera>()
                             .Require<TouchScreen>()
                             // Linked from this object at creation: whatever a file says here is overwritten then.
                             .Field("touchScreen", &GameDressUp::touchScreen, AutoLink)
                             .Field("panelDollSelection", &GameDressUp::panelDollSelection)
                             .Field("doll_1", &GameDressUp::doll_1, HiddenFromDesigner)
                             .Field("dollInsteadOfSelector", &GameDressUp::dollInsteadOfSelector, CanBeNull)
                             .Field("itemGroupsLists", &GameDressUp::itemGroupsLists)
                             .Field("viewedItemGroups", &GameDressUp::viewedItemGroups, HiddenFromDesigner)
                             .Field("itemsInSelectedGroup", &GameDressUp::itemsInSelectedGroup, HiddenFromDesigner)
                             .Field("itemsEquippedByDefault", &GameDressUp::itemsEquippedByDefault, CanBeEmpty)
                             .Field("slotsThatCantBeEmpty", &GameDressUp::slotsThatCantBeEmpty, CanBeEmpty)
                             .Field("popupScreenshot", &GameDressUp::popupScreenshot)
                             .Field("popupUnequipQ", &GameDressUp::popupUnequipQ)
                             .Field("displayedItemToUnequip", &GameDressUp::displayedItemToUnequip, HiddenFromDesigner)
                             .Field("imgItemToUnequip", &GameDressUp::imgItemToUnequip)
                             .Field("scrollRectDoll", &GameDressUp::scrollRectDoll)
                             .Field("is_active_doll", &GameDressUp::is_active_doll)
                             .Field("colorChange", &GameDressUp::colorChange)
                             .Field("cashImageDoll", &GameDressUp::cashImageDoll, CanBeNull)
                             .Field("itemForStars", &GameDressUp::itemForStars)
                             // Set by the couple selection before a start; the scene gives the first couple for direct starts.
                             .Field("current_couple_id", &GameDressUp::current_couple_id, CanBeZero)
                             .Field("cameraTransitionDurationSec", &GameDressUp::cameraTransitionDurationSec, CanBeZero)
                             .Method("StartGameWithDoll", &GameDressUp::StartGameWithDoll)
                             .Method("ResetDressUp", &GameDressUp::ResetDressUp)
                             .Method("MakePicture", &GameDressUp::MakePicture)
                             .Method("SetCameraParamsForItemGroup", &GameDressUp::SetCameraParamsForItemGroup)
                             .Method("BtnEnumGirl", &GameDressUp::BtnEnumGirl)
                             .Method("BtnEnumBoy", &GameDressUp::BtnEnumBoy)
                             .Method("BtnEndOfRate", &GameDressUp::BtnEndOfRate)
                             .Method("BtnBackInStartMenu", &GameDressUp::BtnBackInStartMenu)
                             .Method("PrivacyPol", &GameDressUp::PrivacyPol)
                             .Method("OnBtnMoreGamesPressed", &GameDressUp::OnBtnMoreGamesPressed)
                             .Method("OnBtnGiveRatingPressed", &GameDressUp::OnBtnGiveRatingPressed)
                             .Method("ViewItemGroupList", &GameDressUp::ViewItemGroupList)
                             .Method("CycleItemGroupList", &GameDressUp::CycleItemGroupList)
                             .Method("SelectItemGroup", &GameDressUp::SelectItemGroup)
                             .Method("OnItemGroupBtnPressed", &GameDressUp::OnItemGroupBtnPressed)
                             .Method("OnItemBtnPressed", &GameDressUp::OnItemBtnPressed)
                             .Method("ScrollLeftItemGroupsList", &GameDressUp::ScrollLeftItemGroupsList)
                             .Method("ScrollRightItemGroupsList", &GameDressUp::ScrollRightItemGroupsList)
                             .Method("OnUnequipItemA", &GameDressUp::OnUnequipItemA))

GameDressUp* GameDressUp::Instance() { return Engine::Current().Registered<GameDressUp>(); }
OutfitCheck* OutfitCheck::registered() { return Engine::Current().Registered<OutfitCheck>(); }

namespace {
SceneObject* FindPanelObject(const char* name) {
    SceneObject* o = Engine::Current().FindAnywhere(name);
    if (!o) Log::Error(std::string("GameDressUp: the scene has no object named ") + name + "; its panel stays empty");
    return o;
}

}  // namespace

// ---------------------------------------------------------------- creation and scene events

void GameDressUp::OnAwake() {
    Preferences::SetInt(PrefKeys::hasentered, 0);
    framing_.Init(*this, GetComponent<Camera>());

    panelItemGroups = FindPanelObject("PanelItemGroups");
    btnItemGroup0 = FindPanelObject("BtnItemGroup0");
    panelItems = FindPanelObject("PanelItems");
    btnItem0 = FindPanelObject("BtnItem0");
    scrollRectItems = FindPanelObject("ScrollRectItems");
    if (SceneObject* o = FindPanelObject("ScrollRectItemGroups")) {
        scrollRectItemGroups = o->GetComponent<ScrollView>();
        if (!scrollRectItemGroups) Log::Error("GameDressUp: ScrollRectItemGroups has no ScrollView");
    }

    // The group panel starts sized for no groups; the scene's first buttons become entry 0 of the lists.
    PopulateItemGroupsButtons();
    if (btnItemGroup0) btnItemGroups.push_back(btnItemGroup0);
    if (btnItem0) btnItems.push_back(btnItem0);

    BuildItemIds();
    // The scene check: an item that is both recolourable and has variants would store its hue and its variant
    // under one key.
    std::vector<EquippableItem*> allItems;
    for (auto& [id, item] : restoreDict)
        if (item) allItems.push_back(item.Get());
    CheckColourAndVariantKeysDoNotCollide(allItems);
    ResetDressUp();
    Engine::Current().Registered<GameDressUp>() = this;
    Preferences::SetInt(PrefKeys::group_index, 0);
    Preferences::SetInt(PrefKeys::first_l, 1);
}

void GameDressUp::OnEnable() {
    if (TouchScreen* ts = touchScreen.Get())
        touchDownSubscription_ = ts->SubscribeTouchDown([this](Vec3 pos) { HandleOnTouchDownEvent(pos); });
}

void GameDressUp::OnDisable() {
    if (TouchScreen* ts = touchScreen.Get(); ts && touchDownSubscription_) ts->UnsubscribeTouchDown(touchDownSubscription_);
    touchDownSubscription_ = 0;
}

void GameDressUp::OnDestroy() {
    GameDressUp*& instance = Engine::Current().Registered<GameDressUp>();
    if (instance != this) return;
    instance = nullptr;
    RestoringDollState::Inst().EndDraft();
}

void GameDressUp::BuildItemIds() {
    bool backdropsFound = false;
    for (size_t listIndex = 0; listIndex < itemGroupsLists.size(); ++listIndex) {
        EquippableItemGroupList* list = itemGroupsLists[listIndex].Get();
        if (!list) continue;
        for (auto& groupRef : list->groups) {
            EquippableItemGroup* group = groupRef.Get();
            if (!group) continue;
            const bool holdsBackdrops = std::any_of(group->items.begin(), group->items.end(),
                                                    [](const Ref<EquippableItem>& i) { return i && i->Owner()->GetComponent<backg>(); });
            if (holdsBackdrops && !backdropsFound) {
                backdropsFound = true;
                backdropDoll_ = listIndex == 0 ? 0 : 1;
            }
            auto add = [&](EquippableItem* item) {
                item->itemId = group->Name() + "/" + item->Name();
                // The first item under an id wins; a namesake keeps its id but can't be restored.
                restoreDict.emplace(item->itemId, Ref<EquippableItem>(item));
            };
            for (auto& itemRef : group->items) {
                EquippableItem* item = itemRef.Get();
                if (!item) continue;
                if (!item->inHeadAndBody) {
                    add(item);
                    continue;
                }
                for (auto& child : item->Owner()->Children())
                    if (auto* part = child->GetComponent<EquippableItem>()) add(part);
            }
        }
    }
}

// ---------------------------------------------------------------- dolls

Doll* GameDressUp::GetDoll() const { return doll_1.Get(); }
void GameDressUp::SetDoll(Doll* newDoll) { doll_1 = newDoll; }

Doll* GameDressUp::DollAt(int entry) const {
    return entry >= 0 && entry < static_cast<int>(is_active_doll.size()) ? is_active_doll[static_cast<size_t>(entry)].Get() : nullptr;
}

Doll* GameDressUp::DollFor(EquippableItem* item) const {
    if (item && item->Owner() && item->Owner()->GetComponent<backg>()) return DollAt(backdropDoll_);
    return ActiveDoll();
}

Doll* GameDressUp::DollOfViewedList() const { return DollAt(viewedItemGroupListIndex == 0 ? 0 : 1); }

void GameDressUp::TakeBackdropsOffOthers(Doll* keeper, EquippableItem* backdrop, bool needSave) {
    for (auto& ref : is_active_doll) {
        Doll* other = ref.Get();
        if (!other || other == keeper) continue;
        other->UnequipAllItemsSharingSlotWith(backdrop, needSave);
    }
}

Doll* GameDressUp::ActiveDoll() const {
    const int index = Preferences::GetInt(PrefKeys::is_active_doll);
    // Mend: a stored index that names no doll is refused, never used.
    if (index < 0 || index >= static_cast<int>(is_active_doll.size())) {
        Log::Error("GameDressUp: is_active_doll " + std::to_string(index) + " names no doll (there are " +
                   std::to_string(is_active_doll.size()) + "); the change is skipped");
        return nullptr;
    }
    // Entry 0 is empty until a couple starts and again after it ends: no doll, nothing to dress.
    return is_active_doll[static_cast<size_t>(index)].Get();
}

void GameDressUp::StartGameWithDoll(Doll* dollTemplate) {
    new_start = true;
    Preferences::SetInt(PrefKeys::hasentered, 1);
    Prefs::current_couple_id(current_couple_id - 1);
    // Mend: the save number a rating files its achievement under is the couple being dressed. A new couple's
    // used to come from "save_count", which runs ahead of (or behind) the ids the registry hands out.
    Prefs::current_save(current_couple_id);
    ShowObject(panelDollSelection, false);

    if (!dollTemplate || !dollTemplate->Owner()) {
        Log::Error("GameDressUp: StartGameWithDoll needs a doll template; dressing does not start");
        new_start = false;
        return;
    }
    SceneObject* copy = Engine::Current().Instantiate(*dollTemplate->Owner(), nullptr);
    doll_1 = copy->GetComponent<Doll>();
    if (is_active_doll.empty()) is_active_doll.resize(1);
    is_active_doll[0] = doll_1;

    // Mend: the boy stays in the scene from one couple to the next, and he kept the last couple's clothes: they
    // showed on the next couple's portrait, and a restore toggled his saved items off again. Every couple starts
    // from bare dolls, in exactly its own stored outfit.
    for (auto& ref : is_active_doll)
        if (Doll* d = ref.Get()) d->TakeEverythingOff();

    // Every couple starts in the full view with the girl's tabs, whatever the last one was framed on.
    ready_zoom_girl = false;
    ready_zoom_boy = false;
    framing_.MoveToFullView(0);

    // The girl's tabs open first, so she is the doll dressed until the restore says otherwise: a game that
    // ended on the boy's tab must not hand her defaults to him.
    Preferences::SetInt(PrefKeys::is_active_doll, 0);
    if (!itemGroupsLists.empty()) ViewItemGroupList(0);

    RestoringDollState& store = RestoringDollState::Inst();
    store.EndDraft();
    const int savedCount = store.GetSavedCount(current_couple_id);
    const bool hasDraft = !RestoringDollState::LoadDraft(current_couple_id).empty();
    store.ClearTempSave();
    if (savedCount != 0 || hasDraft) RestoreSavedOutfit();
    else EquipDefaultItems(false);
    // From here every change the player makes is kept as this couple's draft.
    store.BeginDraft(current_couple_id);

    Preferences::SetInt(PrefKeys::FirstLaunch, 1);
    StartSequence(TakePortraitOfNewCouple());
    BtnEnumGirl();
    new_start = false;
    if (RecolourPanel* cc = colorChange.Get()) cc->HideColor();
    OnDressingStarted.Raise();
}

void GameDressUp::RestoreSavedOutfit() {
    using Item = RestoringDollState::Item;
    const std::vector<Item> entries = OutfitRestore::LoadPending(current_couple_id);

    for (const Item& entry : entries) {
        auto it = restoreDict.find(entry.ToString());
        EquippableItem* item = it != restoreDict.end() ? it->second.Get() : nullptr;
        // Mend: an id the scene's items no longer have (the item data changed) is skipped; it stays in the
        // pending outfit so that nothing stored is thrown away.
        if (!item) {
            Log::Error("GameDressUp: saved item " + Log::Excerpt(entry.ToString()) + " is not in this scene's items; it is skipped");
            continue;
        }
        Preferences::SetInt(PrefKeys::is_active_doll, RestoringDollState::DollNumberByItemGroup(entry.groupName));
        if (!item->Owner()->GetComponent<backg>()) ToggleItemEquippedState(item, false);
    }

    // The background of the chosen city goes on the doll that wears the backdrops. A start with no city chosen
    // (a direct start) keeps the scene's default background, entry 0 of the defaults.
    EquippableItem* cityBackground = nullptr;
    if (SceneObject* city = chosenCity.Get()) cityBackground = city->GetComponent<EquippableItem>();
    if (!cityBackground && !itemsEquippedByDefault.empty()) cityBackground = itemsEquippedByDefault[0].Get();
    if (cityBackground) ToggleItemEquippedState(cityBackground, false);
    else Log::Error("GameDressUp: no city is chosen and itemsEquippedByDefault has no background in entry 0; the restored outfit has none");
}

Sequence GameDressUp::TakePortraitOfNewCouple() {
    co_await NextFrame();
    if (Prefs::new_couple_pressed() == 1) {
        MakePicture(current_couple_id);
        Prefs::new_couple_pressed(0);
    }
}

void GameDressUp::MakePicture(int id) {
    Log::Info("MakePicture " + std::to_string(id));
    if (PortraitMaker* maker = cashImageDoll.Get()) maker->TakePortrait(CouplePortraitPath(id));
    else Log::Error("GameDressUp: cashImageDoll is not set; no portrait of couple " + std::to_string(id) + " is taken");
}

void GameDressUp::EquipDefaultItems(bool /*needSave: the defaults are always recorded*/) {
    for (auto& ref : itemsEquippedByDefault) {
        EquippableItem* item = ref.Get();
        if (!item) {
            Log::Error("GameDressUp: an entry of itemsEquippedByDefault is missing; it is skipped");
            continue;
        }
        // The doll is looked up for every item: "is_active_doll" as stored at that moment decides, except
        // for the backdrop.
        if (Doll* d = DollFor(item)) {
            if (item->Owner()->GetComponent<backg>()) TakeBackdropsOffOthers(d, item, true);
            d->EquipItem(item, true);
        }
    }
    if (Doll* girl = doll_1.Get()) girl->EquipDefaultDollSpecificItems();
    // The boy starts dressed too (his first portrait is taken at once): his own defaults go on him, recorded
    // as his while the stored active doll says so.
    if (Doll* boy = DollAt(1); boy && boy != doll_1.Get()) {
        const int active = Preferences::GetInt(PrefKeys::is_active_doll);
        Preferences::SetInt(PrefKeys::is_active_doll, 1);
        boy->EquipDefaultDollSpecificItems();
        Preferences::SetInt(PrefKeys::is_active_doll, active);
    }
    RefreshEquipStateOfItemsPanel();
}

bool GameDressUp::CanUnequipItemWithoutReplacement(EquippableItem* item) const {
    if (!item) return false;
    for (Slot s : item->neededSlots)
        if (std::find(slotsThatCantBeEmpty.begin(), slotsThatCantBeEmpty.end(), s) != slotsThatCantBeEmpty.end()) return false;
    return true;
}

void GameDressUp::ToggleItemEquippedState(EquippableItem* item, bool needSave) {
    if (!item) return;
    if (item->inHeadAndBody) {
        // A set is worn through its parts, and they are always recorded.
        for (auto& child : item->Owner()->Children())
            if (auto* part = child->GetComponent<EquippableItem>()) ToggleItemEquippedState(part, true);
        return;
    }
    Doll* doll = DollFor(item);
    if (!doll) return;
    if (doll->HasItemEquipped(item)) {
        // An item in a slot that can't be empty stays until another item displaces it.
        if (CanUnequipItemWithoutReplacement(item)) {
            doll->UnequipItem(item, needSave);
            if (RecolourPanel* cc = colorChange.Get()) cc->HideColor();
        }
    } else {
        if (item->Owner()->GetComponent<backg>()) TakeBackdropsOffOthers(doll, item, needSave);
        doll->EquipItem(item, needSave);
    }
    RefreshEquipStateOfItemsPanel();
    RunOutfitCheck();
}

void GameDressUp::RefreshAfterOutfitChange() {
    RefreshEquipStateOfItemsPanel();
    RunOutfitCheck();
}

bool GameDressUp::IsItemLocked(EquippableItem* item) const {
    // The items-for-stars bar decides; without one a progress item counts as open, as its button does.
    if (!item || !item->inProgres) return false;
    ItemLock* bar = itemForStars.Get();
    return bar && bar->IsLocked(item);
}

void GameDressUp::RunOutfitCheck() {
    // The rating judges the girl's outfit, the one its stored garment list names, whichever doll was changed:
    // judging the doll last touched rated the boy's clothes under the girl's key, so an unchanged girl was
    // offered again and rated anew (five stars, then one).
    Doll* girl = DollAt(0);
    if (OutfitCheck* check = OutfitCheck::registered(); girl && check) check->Check(girl->GetDisplplayedItemsList());
}

void GameDressUp::ResetDressUp() {
    ShowObject(popupScreenshot, false);
    ShowObject(popupUnequipQ, false);
    if (!dollInsteadOfSelector) {
        ShowObject(panelDollSelection, true);
        Preferences::SetInt(PrefKeys::hasentered, 0);
    }
}

// ---------------------------------------------------------------- doll tabs and camera

void GameDressUp::BtnEnumGirl() {
    ready_zoom_boy = false;
    // The doll first: the panels mark what the doll being shown wears.
    Preferences::SetInt(PrefKeys::is_active_doll, 0);
    if (ready_zoom_girl) MoveCameraToFullView();
    else ViewItemGroupList(0);
    ready_zoom_girl = true;
}

void GameDressUp::BtnEnumBoy() {
    ready_zoom_girl = false;
    Preferences::SetInt(PrefKeys::is_active_doll, 1);
    if (ready_zoom_boy) MoveCameraToFullView();
    else ViewItemGroupList(BoyItemGroupListIndex());
    ready_zoom_boy = true;
}

int GameDressUp::BoyItemGroupListIndex() const {
    const int stored = Preferences::GetInt(PrefKeys::enum_boy, 0);
    const int lists = static_cast<int>(itemGroupsLists.size());
    if (lists < 2 || (stored >= 1 && stored < lists)) return stored;
    // Mend: list 0 is the girl's own tabs. Couples made by earlier builds (and a missing couple record) keep boy
    // number 0, and the boy then dressed from her groups: an item both wore was pending once ("Alredy added!"),
    // and a restart put his items back on her, by their group names. He takes the first list after hers.
    if (stored == 0) {
        Log::Info("GameDressUp: boy number 0 names no tabs of his (list 0 is the girl's); he dresses from list 1");
        return 1;
    }
    // Mend: a number past the lists (damaged or foreign data) was refused by the tabs after the boy had already
    // become the doll dressed, so he was dressed from the girl's tabs still on display.
    Log::Error("GameDressUp: boy number " + std::to_string(stored) + " names no item group list (there are " + std::to_string(lists) +
               "); he dresses from list 1");
    return 1;
}

void GameDressUp::SetCameraParamsForItemGroup(int groupIndex) {
    if (groupIndex < 0 || groupIndex >= static_cast<int>(viewedItemGroups.size()) || !viewedItemGroups[static_cast<size_t>(groupIndex)]) {
        Log::Error("GameDressUp: no viewed group " + std::to_string(groupIndex) + " to frame the camera for");
        return;
    }
    EquippableItemGroup* group = viewedItemGroups[static_cast<size_t>(groupIndex)].Get();
    // A preset may sit on an inactive object so that it never draws.
    Camera* preset = group->Owner()->GetComponentInChildren<Camera>(true);
    if (!preset) MoveCameraToFullView();
    else framing_.MoveTo(preset->GetTransform().Position(), preset->orthographicSize, cameraTransitionDurationSec);
}

bool GameDressUp::IsCameraMoving() const { return framing_.IsMoving(); }

// ---------------------------------------------------------------- leaving a couple, buttons

void GameDressUp::KeepDraftOnCard() {
    RestoringDollState& store = RestoringDollState::Inst();
    // The card shows the couple as the player left it, rated or not.
    if (store.DraftChanged() && doll_1) MakePicture(current_couple_id);
    store.EndDraft();
}

void GameDressUp::BtnEndOfRate() {
    KeepDraftOnCard();
    if (!is_active_doll.empty() && is_active_doll[0]) {
        if (Doll* girl = doll_1.Get()) Engine::Current().Destroy(girl->Owner());
        is_active_doll[0] = nullptr;
    }
    ShowObject(panelDollSelection, true);
    // The couple selection listens: it goes back to the couple list and checks the city counter.
    if (OnDressingEnded.Empty()) Log::Error("GameDressUp: nothing listens for the end of a couple; the couple selection is not reset");
    OnDressingEnded.Raise();
    Preferences::DeleteKey(PrefKeys::group_index);
}

void GameDressUp::BtnBackInStartMenu() {
    KeepDraftOnCard();
    Engine::Current().LoadScene("Start");
}

void GameDressUp::Update() {
    // The back key with nothing open quits: the draft is written already, the card gets its portrait.
    if (Input::GetKeyDown(KeyCode::Escape)) KeepDraftOnCard();
    Game::Update();
}

void GameDressUp::PrivacyPol() {
    std::string url = Settings::GetString("privacyPolicy");
    if (url.empty()) {
        Log::Error("GameDressUp: the settings have no privacyPolicy address");
        return;
    }
    Application::OpenURL(url);
}

void GameDressUp::OnBtnMoreGamesPressed() { WebLinks::OpenMoreGames(); }
void GameDressUp::OnBtnGiveRatingPressed() { WebLinks::RateGame(); }
