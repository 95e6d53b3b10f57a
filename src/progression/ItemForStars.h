#pragma once
#include <vector>

#include "core/ItemLock.h"
#include "platform/core/SceneObject.h"

class Animator;
class EquippableItem;
class Image;

// The items earned with stars: a designer-ordered list opened one by one from the front. Every rating adds a
// fraction of the bar per star; when the bar passes full the next item opens for good and the rest carries
// over. The progress is the player's, shared by every couple.
class ItemForStars : public ItemLock {
    COMPONENT_TYPE(ItemForStars)
public:
    // The bar fraction one star is worth, by the stars of the rating (1 to 5).
    static float PriceForStars(int stars);

    bool openAll = false;
    Ref<Image> fill;
    // The panel of the item being earned; its animator has the flag "Unlock".
    Ref<SceneObject> unlockItemPanel;
    Ref<Image> lockItemImage;
    std::vector<Ref<EquippableItem>> lockedItems;
    int countAlreadyUnlok = 0;
    int starCount = 0;
    // The bar's animator, with the flag "AddStarToProgressBar".
    Ref<Animator> myanim;
    // Shown in place of the bar once every item of the list is open (may be absent).
    Ref<SceneObject> allOpenNote;

    void Awake() override;

    // Still locked: in lockedItems at a position not yet reached. Items outside the list are never locked.
    bool AddtoLokerItem(EquippableItem* item) const;
    bool IsLocked(EquippableItem* item) const override { return AddtoLokerItem(item); }
    void PrepareToStart();
    void StartAnim();
    void AddInProgressBar();
    void EndAnim();
    void AddProgressToFill(float count);
    void UnlockItem(int number);
    void StarPrice();
    void setActiveUnlockItemPanel(bool flag);

    // Read-only views for the rate panel's tests.
    float SavedProgress() const { return SaverecoverProgress; }
    float PriceForStar() const { return priceForStar; }
    bool HaveItems() const { return haveitems; }

private:
    Sequence FillBar(float count);
    void Store();
    void ShowIconOfItemBeingEarned();

    int addstarcnt = 0;
    float progress = 0;
    float recoverProgress = 0;
    bool haveitems = true;
    float priceForStar = 0;
    float SaverecoverProgress = 0;
    // Whether the rating being shown opened an item: only then may the bar's reaching full play the unlock.
    bool unlockBooked = false;
};
