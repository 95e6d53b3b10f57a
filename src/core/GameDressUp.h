#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/CameraFraming.h"
#include "core/DressingStep.h"
#include "core/Game.h"
#include "core/Slot.h"
#include "platform/core/EventList.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

class Button;
class Camera;
class Collider2D;
class Doll;
class EquippableItem;
class EquippableItemGroup;
class EquippableItemGroupList;
class Image;
class ItemLock;
class PortraitMaker;
class RecolourPanel;
class ScrollView;
class SpriteRenderer;
class TouchScreen;

// The controller of the dress-up scene, on its camera object next to a TouchScreen. It prepares the item
// panels and the item ids, starts a couple's dressing, turns button presses and taps on the doll into
// equip and unequip operations on the doll being dressed, and frames the camera for the selected group.
class GameDressUp : public Game {
    COMPONENT_TYPE(GameDressUp)
public:
    // The running engine's controller (the one awake in its scene), or null.
    static GameDressUp* Instance();

    // ---- designer data
    Ref<SceneObject> panelDollSelection;
    Ref<SceneObject> dollInsteadOfSelector;
    std::vector<Ref<EquippableItemGroupList>> itemGroupsLists;
    std::vector<Ref<EquippableItem>> itemsEquippedByDefault;
    std::vector<Slot> slotsThatCantBeEmpty;
    Ref<SceneObject> popupScreenshot;
    Ref<SceneObject> popupUnequipQ;
    Ref<Image> imgItemToUnequip;
    Ref<ScrollView> scrollRectDoll;
    // Entry 0 is the girl (filled when a couple starts), entry 1 the boy of the scene.
    std::vector<Ref<Doll>> is_active_doll;
    // The hue slider, the portrait camera and the items-for-stars bar, through what core asks of each.
    Ref<RecolourPanel> colorChange;
    Ref<PortraitMaker> cashImageDoll;
    // Decides which items marked inProgres are still locked behind stars.
    Ref<ItemLock> itemForStars;
    float cameraTransitionDurationSec = 0;

    // ---- run-time state other parts read or set
    int current_couple_id = 0;
    bool new_start = false;
    std::vector<Ref<SceneObject>> btnItems;
    // The city the couple selection last chose: the background of its EquippableItem goes on a restored outfit.
    Ref<SceneObject> chosenCity;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // ---- dressing (GameDressUp.cpp)
    void StartGameWithDoll(Doll* dollTemplate);
    void ToggleItemEquippedState(EquippableItem* item, bool needSave);
    void EquipDefaultItems(bool needSave);
    bool CanUnequipItemWithoutReplacement(EquippableItem* item) const;
    void ResetDressUp();
    void MakePicture(int id);
    void SetCameraParamsForItemGroup(int groupIndex);
    Doll* GetDoll() const;
    void SetDoll(Doll* newDoll);
    // The doll the panels serve: the entry of is_active_doll that "is_active_doll" selects; nullptr while that
    // entry is empty, and (with an error line) when the stored value names no entry.
    Doll* ActiveDoll() const;
    // The doll an item goes on: a backdrop belongs to the doll whose tab list holds the backgrounds group (a
    // couple wears one backdrop, whichever tab is open); any other item to the active doll.
    Doll* DollFor(EquippableItem* item) const;
    // The doll whose tab list the panels show: list 0 is the girl's, every other list the boy's.
    Doll* DollOfViewedList() const;
    const std::map<std::string, Ref<EquippableItem>>& RestoreDict() const { return restoreDict; }
    // Entry `entry` of is_active_doll, or nullptr.
    Doll* DollAt(int entry) const;
    // A progress item the player has not earned yet: never offered by chance.
    bool IsItemLocked(EquippableItem* item) const;
    // The panels' marks and the outfit check of the active doll, as after a tap: for changes made by code
    // (undo, randomize) rather than by an item button.
    void RefreshAfterOutfitChange();
    void MoveCameraToFullView() { framing_.MoveToFullView(cameraTransitionDurationSec); }

    // ---- dressing events. A step is raised once it is done, one per player action (a tap, an answer, a
    // slider release, a variant, a randomize), never for the outfit a start puts on.
    EventList<DressingStep> OnDressingStep;
    EventList<> OnDressingStarted;  // a couple's outfit is on and the player may dress
    EventList<> OnDressingEnded;  // the couple is left: its girl is on her way out, the couple selection shows
    void RaiseDressingStep(DressingStep step) { OnDressingStep.Raise(step); }

    void BtnEnumGirl();
    void BtnEnumBoy();
    // The item group list the boy dresses from: "enum_boy", never the girl's own list 0.
    int BoyItemGroupListIndex() const;
    void BtnEndOfRate();
    // Leaving the couple: a changed draft gets the couple's portrait, so its card shows the outfit as left.
    void KeepDraftOnCard();
    void BtnBackInStartMenu();
    void PrivacyPol();
    void OnBtnMoreGamesPressed();
    void OnBtnGiveRatingPressed();

    // ---- panels (GameDressUpPanels.cpp)
    void ViewItemGroupList(int index);
    void CycleItemGroupList(Button* btnCycle);
    void SelectItemGroup(int groupIndex);
    void OnItemGroupBtnPressed(SceneObject* btnItemGroup);
    void OnItemBtnPressed(SceneObject* btnItem);
    void PopulateItemGroupsButtons();
    void PopulateItemsButtons();
    void UpdateItemBtnImage(int itemIndex);
    void RefreshSelectedStateOfItemGroupsPanel();
    void RefreshEquipStateOfItemsPanel();
    void ScrollLeftItemGroupsList();
    void ScrollRightItemGroupsList();

    // ---- touches (GameDressUpTouch.cpp)
    void HandleOnTouchDownEvent(Vec3 tapPos);
    SpriteRenderer* GetFrontmostSpriteAtTapPos(Vec3 tapPos);
    static SpriteRenderer* GetFrontmostSpriteFromColliders(const std::vector<Collider2D*>& colliders);
    void OnUnequipItemA(bool wantsToUnequip);

    // Read-only views for the tutorial and for tests.
    const std::vector<Ref<SceneObject>>& BtnItemGroups() const { return btnItemGroups; }
    const std::vector<Ref<EquippableItemGroup>>& ViewedItemGroups() const { return viewedItemGroups; }
    const std::vector<Ref<EquippableItem>>& ItemsInSelectedGroup() const { return itemsInSelectedGroup; }
    int SelectedItemGroupIndex() const { return selectedItemGroupIndex; }
    int ViewedItemGroupListIndex() const { return viewedItemGroupListIndex; }
    EquippableItem* DisplayedItemToUnequip() const;
    bool IsCameraMoving() const;

protected:
    void OnAwake() override;

private:
    void BuildItemIds();
    Sequence TakePortraitOfNewCouple();
    void RestoreSavedOutfit();
    // The group whose items the item panel shows, or nullptr when none is selected.
    EquippableItemGroup* DisplayedGroup() const;
    // Takes every backdrop off the dolls other than `keeper`.
    void TakeBackdropsOffOthers(Doll* keeper, EquippableItem* backdrop, bool needSave);
    // The worn copy of a template, found by its "(Clone)" name: on the doll first, then anywhere.
    EquippableItem* FindDisplayedCopy(EquippableItem* item, Doll* doll) const;
    void ShowVariantsOf(EquippableItem* item, Doll* doll);
    void RunOutfitCheck();

    Ref<TouchScreen> touchScreen;
    Ref<Doll> doll_1;
    int viewedItemGroupListIndex = 0;
    std::vector<Ref<EquippableItemGroup>> viewedItemGroups;
    Ref<ScrollView> scrollRectItemGroups;
    std::vector<Ref<SceneObject>> btnItemGroups;
    int selectedItemGroupIndex = -1;
    Ref<SceneObject> panelItemGroups;
    Ref<SceneObject> btnItemGroup0;
    Ref<SceneObject> panelItems;
    Ref<SceneObject> btnItem0;
    Ref<SceneObject> scrollRectItems;
    std::vector<Ref<EquippableItem>> itemsInSelectedGroup;
    Ref<EquippableItem> displayedItemToUnequip;
    bool ready_zoom_boy = false;
    bool ready_zoom_girl = false;
    CameraFraming framing_;
    std::map<std::string, Ref<EquippableItem>> restoreDict;
    // The entry of is_active_doll that wears the backdrops; found with the item ids at creation.
    int backdropDoll_ = 0;
    int touchDownSubscription_ = 0;
};
