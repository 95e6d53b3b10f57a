#include "podium/DataAchives.h"

#include <limits>

#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "podium/Chest.h"
#include "progression/Panel_BG_Rewards.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"

DEFINE_TYPE(DataAchives, TypeBuilder<DataAchives>("DataAchives")
                             .Base<Component>()
                             .Field("achives", &DataAchives::achives, CanBeEmpty)
                             .Field("id", &DataAchives::id, CanBeZero)
                             .Field("couple_id", &DataAchives::couple_id, CanBeZero)
                             .Field("button_delete", &DataAchives::button_delete)
                             .Field("block", &DataAchives::block)
                             .Field("finger_trash", &DataAchives::finger_trash)
                             .Field("centr", &DataAchives::centr, CanBeNull)
                             .Field("chestAnim", &DataAchives::chestAnim)
                             .Field("panel_BG_Rewards", &DataAchives::panel_BG_Rewards, HiddenFromDesigner)
                             .Method("GiveAchiveWithWin", &DataAchives::GiveAchiveWithWin)
                             .Method("SetAlreadyAchive", &DataAchives::SetAlreadyAchive)
                             .Method("ShowNewWinAchice", &DataAchives::ShowNewWinAchice))

Animator* DataAchives::SlotAnimator(int number) const {
    if (number < 0 || static_cast<size_t>(number) >= achives.size()) return nullptr;
    SceneObject* slot = achives[static_cast<size_t>(number)].Get();
    Animator* anim = slot ? slot->GetComponent<Animator>() : nullptr;
    if (!anim) Log::Error("DataAchives on object " + Name() + ": achievement slot " + std::to_string(number) + " has no animator");
    return anim;
}

void DataAchives::Awake() {
    // The list makes the element inactive and sets id and couple_id before it activates it.
    // Mend: one rating, one achievement. A pending award is counted once and marked granted; until the display
    // has shown it, every build of the list opens the chest again, but counts nothing more.
    const bool pending = Prefs::GetNewAchiveExist(couple_id);
    if (!pending && !Prefs::GetNewAchiveGranted(couple_id)) return;
    Log::Info("HaweNewAwards");
    SceneObject* canvas = Engine::Current().Find("Canvas");
    panel_BG_Rewards = canvas ? canvas->GetComponentInChildren<Panel_BG_Rewards>(true) : nullptr;
    if (!panel_BG_Rewards)
        Log::Error("DataAchives: no object named Canvas with a Panel_BG_Rewards; the chest opens without waiting for the rewards panel");
    const std::string key = PrefKeys::SaveAchive(couple_id);
    if (pending) {
        const int count = Preferences::GetInt(key);
        if (count < std::numeric_limits<int>::max()) Preferences::SetInt(key, count + 1);
        else Log::Error("DataAchives: " + key + " = " + std::to_string(count) + " can't grow; it is kept");
        Prefs::SetNewAchiveGranted(couple_id);
    }
    GiveAchiveWithWin(Preferences::GetInt(key));
}

void DataAchives::GiveAchiveWithWin(int number) { StartSequence(ShowAchiveInMyQueue(number)); }

void DataAchives::SetAlreadyAchive(int number) {
    if (number < 0 || static_cast<size_t>(number) >= achives.size()) return;
    if (Animator* anim = SlotAnimator(number)) anim->SetBool("alreadyStayAchive", true);
}

void DataAchives::ShowNewWinAchice(int number) {
    if (number < 0 || static_cast<size_t>(number) >= achives.size()) return;
    if (Animator* anim = SlotAnimator(number)) anim->SetBool("ShowAchive", true);
}

Sequence DataAchives::ShowAchiveInMyQueue(int /*number: the queue announces whatever the count is now*/) {
    Log::Info("Wait 0.5");
    co_await WaitSeconds(0.5f);
    // The two announcements never overlap: the chest waits while a new background reward is on show.
    while (panel_BG_Rewards && panel_BG_Rewards->isShowBgReward) co_await NextFrame();
    Log::Info("Opening");
    Animator* anim = chestAnim.Get();
    if (!anim) {
        Log::Error("DataAchives on object " + Name() + ": chestAnim is not set; the chest does not open");
        co_return;
    }
    anim->SetEnabled(true);
    Ref<Chest> chest = anim->Owner()->GetComponent<Chest>();
    if (!chest) {
        Log::Error("DataAchives on object " + Name() + ": the chest animator's object has no Chest");
        co_return;
    }
    chest->isopen = true;
    // The announcement ends with the chest shut again, as a tap shuts it: the achievements cover the couple's
    // portrait, and the list is where the player finds the couple by that portrait. A tap opens it again.
    co_await WaitSeconds(kAnnouncementSeconds);
    if (chest && chest->isopen) chest->onClick_chest();
}

void DataAchives::Start() {
    // Offered once ever, and only when the list has a second couple to point at.
    if (id <= 0 || Preferences::GetInt(PrefKeys::finger_trash) != 0) return;
    StartSequence(ShowHintWhenInView());
}

void DataAchives::OnDisable() {
    if (!hinting_) return;
    hinting_ = false;
    if (SceneObject* b = block.Get()) b->SetActive(false);
    if (SceneObject* f = finger_trash.Get()) f->SetActive(false);
}

bool DataAchives::HintInView() const {
    const RectTransform* me = Owner()->GetRectTransform();
    SceneObject* content = Owner()->Parent();
    const SceneObject* area = centr ? centr.Get() : content ? content->Parent() : nullptr;
    const RectTransform* view = area ? area->GetRectTransform() : nullptr;
    if (!me || !view) return false;
    const Rect r = me->CanvasRect(), v = view->CanvasRect();
    return r.x >= v.x - 0.5f && r.x + r.w <= v.x + v.w + 0.5f;
}

bool DataAchives::AnotherElementHints() const {
    if (SceneObject* content = Owner()->Parent())
        for (const auto& sibling : content->Children())
            if (DataAchives* other = sibling->GetComponent<DataAchives>();
                other && other != this && other->hinting_ && sibling->ActiveInHierarchy())
                return true;
    return false;
}

Sequence DataAchives::ShowHintWhenInView() {
    // One hint for the whole list, on the first later card that the player can see once the list has come to
    // rest (it scrolls to the couple played last first). The list itself is never moved for it: a hint that
    // scrolled the list would pull it away from the couple it was brought to.
    constexpr int kRestingFrames = 3;  // the list's own scroll to that couple lands within two frames
    float lastX = std::numeric_limits<float>::quiet_NaN();
    int resting = 0;
    for (;;) {
        if (Preferences::GetInt(PrefKeys::finger_trash) != 0 || AnotherElementHints()) co_return;
        const RectTransform* me = Owner()->GetRectTransform();
        const float x = me ? me->CanvasRect().x : 0;
        resting = x == lastX ? resting + 1 : 0;
        lastX = x;
        if (resting >= kRestingFrames && HintInView()) break;
        co_await NextFrame();
    }
    hinting_ = true;
    // The veil is scene data; the shipped one lets presses through, so the card pointed at takes its tap.
    if (SceneObject* b = block.Get()) b->SetActive(true);
    if (SceneObject* f = finger_trash.Get()) f->SetActive(true);
    co_await StopShowAnimFinger_Trash();
}

Sequence DataAchives::StopShowAnimFinger_Trash() {
    co_await WaitSeconds(4.0f);
    if (SceneObject* b = block.Get()) b->SetActive(false);
    if (SceneObject* f = finger_trash.Get()) f->SetActive(false);
    hinting_ = false;
    Preferences::SetInt(PrefKeys::finger_trash, 1);
}
