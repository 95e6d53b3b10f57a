/*
 * Marks won rewards in a scrolling list and plays the opening of a newly won one. ShowNewBGReward
 * only notes the number and raises isShowBgReward; OpenPanelBgReward later acts on that note by
 * scrolling to the cell, starting its animation and playing the sound. The note lasts until
 * ClosePanelBGReward, so the panel acts on it again at each opening before then.
 */
#include "progression/Panel_BG_Rewards.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/ScrollView.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"

DEFINE_TYPE(Panel_BG_Rewards, TypeBuilder<Panel_BG_Rewards>("Panel_BG_Rewards")
                                  .Base<Component>()
                                  .Field("scrollRect", &Panel_BG_Rewards::scrollRect)
                                  .Field("rewards", &Panel_BG_Rewards::rewards, CanBeEmpty)
                                  .Field("contentPanel", &Panel_BG_Rewards::contentPanel)
                                  .Field("audios", &Panel_BG_Rewards::audios)
                                  .Field("isShowBgReward", &Panel_BG_Rewards::isShowBgReward)
                                  .Method("ShowNewBGReward", &Panel_BG_Rewards::ShowNewBGReward)
                                  .Method("RewardAlreadyOpen", &Panel_BG_Rewards::RewardAlreadyOpen)
                                  .Method("OpenPanelBgReward", &Panel_BG_Rewards::OpenPanelBgReward)
                                  .Method("FocusOnElement", &Panel_BG_Rewards::FocusOnElement)
                                  .Method("ClosePanelBGReward", &Panel_BG_Rewards::ClosePanelBGReward)
                                  .Method("GetNewReward", &Panel_BG_Rewards::GetNewReward))

namespace {
bool InRange(int number, size_t count) { return number >= 0 && static_cast<size_t>(number) < count; }
}  // namespace

// Null has two causes: a number outside the list, which stays silent, and an empty entry, which is
// logged. Callers must check for it.
Animator* Panel_BG_Rewards::Cell(int number) const {
    if (!InRange(number, rewards.size())) return nullptr;
    Animator* cell = rewards[static_cast<size_t>(number)].Get();
    if (!cell) Log::Error("Panel_BG_Rewards: reward cell " + std::to_string(number) + " has no animator");
    return cell;
}

void Panel_BG_Rewards::OnEnable() {
    const int won = Preferences::GetInt(PrefKeys::global_city_count);
    // A damaged count marks at most what exists; a negative one marks nothing.
    const int marks = std::min(won, static_cast<int>(rewards.size()));
    for (int k = 0; k < marks; ++k) RewardAlreadyOpen(k);
}

void Panel_BG_Rewards::ShowNewBGReward(int number) {
    if (!InRange(number, rewards.size())) {
        // Past the end every reward is won already: nothing is left to wait.
        const std::string why = "Panel_BG_Rewards: reward " + std::to_string(number) + " is not one of the " +
                                std::to_string(rewards.size()) + " reward cells; no new reward waits";
        if (number < 0) Log::Error(why);
        else Log::Info(why);
        // An earlier win that still waits is left as it is.
        return;
    }
    nextOpen = number;
    isShowBgReward = true;
}

void Panel_BG_Rewards::RewardAlreadyOpen(int number) {
    // The won marks are set again from the stored count at every check; a count past the list marks what exists.
    if (Animator* cell = Cell(number)) cell->SetBool("ShowReward", true);
}

void Panel_BG_Rewards::OpenPanelBgReward() {
    if (!isShowBgReward) return;
    FocusOnElement(nextOpen);
    if (Animator* cell = Cell(nextOpen)) cell->SetBool("GetReaward", true);
    if (Prefs::IsSoundEnabled()) {
        if (AudioSource* a = audios.Get()) a->Play();
    }
}

void Panel_BG_Rewards::FocusOnElement(int index) {
    if (!InRange(index, rewards.size())) {
        Log::Error("Panel_BG_Rewards: reward " + std::to_string(index) + " is not one of the " + std::to_string(rewards.size()) +
                   " reward cells; the list is not scrolled");
        return;
    }
    // Cell has already logged a missing animator, so the message below covers the other two
    // references only.
    Animator* cell = Cell(index);
    RectTransform* content = contentPanel.Get();
    ScrollView* view = scrollRect.Get();
    if (!content || !view) Log::Error("Panel_BG_Rewards: scrollRect or contentPanel is not set; the list is not scrolled");
    if (!cell || !content || !view) return;
    // Both points in the scroll view's own frame: the cell comes to where the content's origin is.
    const Affine2 toView = view->GetTransform().LocalToWorld().Inverse();
    const Vec2 c = toView.Apply(content->Position().XY());
    const Vec2 r = toView.Apply(cell->GetTransform().Position().XY());
    // Scrolling under way is stopped first, or it could carry the list on from the position set
    // next.
    view->StopMovement();
    // The offset is the gap between the two points: the content at y 100 and the cell at y -300
    // give 400. It does not depend on the current scroll, because a cell inside the content moves
    // along with it.
    content->anchoredPosition = {c.x - r.x, c.y - r.y};
}

// nextOpen keeps its number; the lowered flag alone ends the wait.
void Panel_BG_Rewards::ClosePanelBGReward() {
    if (ScrollView* view = scrollRect.Get()) view->Owner()->SetActive(false);
    isShowBgReward = false;
}

// Number 4 is the fifth cell; with a shorter list only the log line is written.
void Panel_BG_Rewards::GetNewReward() { ShowNewBGReward(4); }
