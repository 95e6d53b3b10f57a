/*
 * Turns ratings into progress on a bar and opens the listed items in order. Awake loads the open
 * count and the progress; PrepareToStart, which needs starCount set first, settles and stores the
 * whole result of a rating at once. The rest shows that result: StartAnim raises the animator's
 * flag, AddInProgressBar fills the bar star by star, and EndAnim lowers the flag. The open count
 * doubles as the index of the item being earned, and SaverecoverProgress is the value that is
 * stored, while the drawn fill may differ from it.
 */
#include "progression/ItemForStars.h"

#include <algorithm>
#include <cmath>

#include "core/EquippableItem.h"
#include "core/GameDressUp.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "saves/RestoringDollState.h"

DEFINE_TYPE(ItemForStars, TypeBuilder<ItemForStars>("ItemForStars")
                              .Base<ItemLock>()
                              .Field("openAll", &ItemForStars::openAll)
                              .Field("fill", &ItemForStars::fill)
                              .Field("unlockItemPanel", &ItemForStars::unlockItemPanel)
                              .Field("lockItemImage", &ItemForStars::lockItemImage)
                              .Field("lockedItems", &ItemForStars::lockedItems)
                              .Field("countAlreadyUnlok", &ItemForStars::countAlreadyUnlok, HiddenFromDesigner)
                              .Field("starCount", &ItemForStars::starCount, HiddenFromDesigner)
                              .Field("myanim", &ItemForStars::myanim)
                              .Field("allOpenNote", &ItemForStars::allOpenNote, CanBeEmpty)
                              .Method("PrepareToStart", &ItemForStars::PrepareToStart)
                              .Method("StartAnim", &ItemForStars::StartAnim)
                              .Method("AddInProgressBar", &ItemForStars::AddInProgressBar)
                              .Method("EndAnim", &ItemForStars::EndAnim)
                              .Method("AddProgressToFill", &ItemForStars::AddProgressToFill)
                              .Method("UnlockItem", &ItemForStars::UnlockItem)
                              .Method("StarPrice", &ItemForStars::StarPrice)
                              .Method("setActiveUnlockItemPanel", &ItemForStars::setActiveUnlockItemPanel))

float ItemForStars::PriceForStars(int stars) {
    // Four good ratings fill the bar; two-star ratings are worth a little less than one-star ones.
    static constexpr float kPrice[] = {0.037f, 0.018f, 0.037f, 0.065f, 0.059f};
    // Ratings outside 1 to 5 are worth nothing. The price is for a single star, so a whole rating
    // is worth 5 x 0.059 = 0.295 at five stars and 4 x 0.065 = 0.26 at four.
    return stars >= 1 && stars <= 5 ? kPrice[stars - 1] : 0.0f;
}

void ItemForStars::Awake() {
    RestoringDollState& store = RestoringDollState::Inst();
    countAlreadyUnlok = store.LoadCountOpenItemsForStars();
    if (countAlreadyUnlok < 0) {
        Log::Error("ItemForStars: alreadyOpen is " + std::to_string(countAlreadyUnlok) + "; counted from 0");
        countAlreadyUnlok = 0;
    }
    float saved = store.LoadProgressItemsForStars();
    // The stored progress is a fraction of one bar; anything else is damage, read as an empty bar.
    if (!(saved >= 0.0f && saved < 1.0f)) {
        // The negated test also catches a NaN, which fails both comparisons.
        Log::Error("ItemForStars: progessOpen is " + std::to_string(saved) + ", outside 0 to 1; the bar starts empty");
        saved = 0.0f;
    }
    progress = recoverProgress = SaverecoverProgress = saved;
    if (Image* bar = fill.Get()) bar->fillAmount = saved;
    // One past the end counts as all open: AddtoLokerItem finds nothing locked, and PrepareToStart
    // returns before it could store this count.
    if (openAll) countAlreadyUnlok = static_cast<int>(lockedItems.size()) + 1;
}

bool ItemForStars::AddtoLokerItem(EquippableItem* item) const {
    if (!item) return false;
    // Items open from the front, so the position alone decides: with a count of 2, entries 0 and 1
    // are open and entry 2 is locked. An item listed twice goes by its first place.
    for (size_t k = 0; k < lockedItems.size(); ++k)
        if (lockedItems[k].Get() == item) return static_cast<int>(k) >= countAlreadyUnlok;
    return false;
}

void ItemForStars::ShowIconOfItemBeingEarned() {
    if (countAlreadyUnlok < 0 || countAlreadyUnlok >= static_cast<int>(lockedItems.size())) return;
    EquippableItem* item = lockedItems[static_cast<size_t>(countAlreadyUnlok)].Get();
    Image* img = lockItemImage.Get();
    if (!item || !img) {
        Log::Error("ItemForStars on object " + Name() + ": lockedItems entry " + std::to_string(countAlreadyUnlok) +
                   " or lockItemImage is missing; the item being earned shows no icon");
        return;
    }
    std::shared_ptr<Sprite> sprite;
    Color tint = Color::White();
    item->GetIcon(sprite, tint);
    img->sprite = sprite;
    img->color = tint;
}

// Books one rating, so it must run once for each. With 0.9 saved and five stars, recoverProgress
// becomes 0.9 + 0.295 = 1.195, an opening is booked and 0.195 is carried over.
void ItemForStars::PrepareToStart() {
    unlockBooked = false;
    const bool allOpen = countAlreadyUnlok >= static_cast<int>(lockedItems.size());
    // A bar that no star moves any more would stand there half full: say instead that everything is open.
    ShowObject(allOpenNote, allOpen);
    if (Animator* bar = myanim.Get()) bar->Owner()->SetActive(!allOpen);
    if (allOpen) {
        ShowObject(unlockItemPanel, false);
        haveitems = false;
        return;
    }
    // The icon and the old fill are set before the booking, because UnlockItem moves the count to
    // the next item and SaverecoverProgress is about to change.
    ShowIconOfItemBeingEarned();
    if (Image* bar = fill.Get()) bar->fillAmount = SaverecoverProgress;
    haveitems = true;
    StarPrice();
    recoverProgress = SaverecoverProgress + priceForStar * static_cast<float>(starCount);
    // The carried-over part must be in place before UnlockItem, which stores it together with the
    // raised count.
    SaverecoverProgress = std::fmod(recoverProgress, 1.0f);
    // One rating adds at most 0.295: it opens one item at most. The opening is booked now; the bar only shows it.
    if (recoverProgress >= 1.0f) {
        unlockBooked = true;
        UnlockItem(countAlreadyUnlok);
    }
    Store();
}

void ItemForStars::StarPrice() {
    if (starCount >= 1 && starCount <= 5) priceForStar = PriceForStars(starCount);
}

void ItemForStars::StartAnim() {
    if (!haveitems) return;
    if (Animator* anim = myanim.Get()) anim->SetBool("AddStarToProgressBar", true);
    else Log::Error("ItemForStars on object " + Name() + ": myanim is not set; the bar does not fill");
    addstarcnt = 0;
}

void ItemForStars::AddInProgressBar() {
    if (addstarcnt >= starCount) return;
    StartSequence(FillBar(priceForStar));
    ++addstarcnt;
}

void ItemForStars::EndAnim() {
    if (Animator* anim = myanim.Get()) anim->SetBool("AddStarToProgressBar", false);
    progress = recoverProgress;
}

void ItemForStars::AddProgressToFill(float count) { StartSequence(FillBar(count)); }

Sequence ItemForStars::FillBar(float count) {
    // Whole hundredths, one a frame: the bar may run a little ahead of the stored progress.
    while (count > -0.0001f) {
        count -= 0.01f;
        Image* bar = fill.Get();
        if (!bar) co_return;
        bar->fillAmount = std::min(1.0f, bar->fillAmount + 0.01f);
        if (bar->fillAmount >= 1.0f) {
            // A booked opening empties the bar, and the remaining steps go on from 0. Without one,
            // 0.704 saved plus five stars is 0.999 stored, yet the drawn bar would reach full; it
            // is set back to 0.99.
            if (unlockBooked) {
                UnlockItem(-1);
            } else {
                // Running ahead must not show an opening that was not booked: the bar stops short of full.
                bar->fillAmount = std::min(0.99f, std::max(recoverProgress, 0.0f));
                co_return;
            }
        }
        co_await NextFrame();
    }
}

// Has two halves, chosen by number: -1 plays the opening that was booked, and other values raise
// the count by one, whatever the number is. The count has already risen when -1 comes.
void ItemForStars::UnlockItem(int number) {
    if (number == -1) {
        unlockBooked = false;
        if (SceneObject* panel = unlockItemPanel.Get()) {
            if (Animator* anim = panel->GetComponent<Animator>()) anim->SetBool("Unlock", true);
            else Log::Error("ItemForStars on object " + Name() + ": unlockItemPanel has no animator; the opening is not shown");
        }
        if (Image* bar = fill.Get()) bar->fillAmount = 0;
        progress = 0;
        // Drops the full bar just shown: 1.195 becomes 0.195, which EndAnim then copies into
        // progress.
        recoverProgress = SaverecoverProgress;
    } else {
        ++countAlreadyUnlok;
        // The item panel that hid the item shows it from now on.
        if (GameDressUp* game = GameDressUp::Instance()) game->PopulateItemsButtons();
    }
    Store();
}

void ItemForStars::Store() { RestoringDollState::Inst().SaveItemForStar(countAlreadyUnlok, SaverecoverProgress); }

void ItemForStars::setActiveUnlockItemPanel(bool flag) {
    if (!flag) {
        ShowObject(unlockItemPanel, false);
        return;
    }
    ShowObject(unlockItemPanel, true);
    if (countAlreadyUnlok < 0 || countAlreadyUnlok >= static_cast<int>(lockedItems.size())) {
        Log::Error("ItemForStars on object " + Name() + ": every item is open; there is no item being earned to show");
        return;
    }
    ShowIconOfItemBeingEarned();
    StartSequence(FillBar(progress));
}
