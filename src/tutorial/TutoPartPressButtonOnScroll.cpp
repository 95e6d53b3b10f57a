#include "tutorial/TutoPartPressButtonOnScroll.h"

#include <algorithm>

#include "core/BtnItem.h"
#include "core/Doll.h"
#include "core/EquippableItem.h"
#include "core/EquippableItemGroup.h"
#include "core/GameDressUp.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "tutorial/TutorBrain.h"
#include "tutorial/TutorPointer.h"

DEFINE_TYPE(TutoPartPressButtonOnScroll, TypeBuilder<TutoPartPressButtonOnScroll>("TutoPartPressButtonOnScroll")
                                             .Base<TutoPart>()
                                             .Field("fakeButton", &TutoPartPressButtonOnScroll::fakeButton)
                                             .Field("originalButton", &TutoPartPressButtonOnScroll::originalButton, CanBeNull)
                                             .Field("panellItems", &TutoPartPressButtonOnScroll::panellItems)
                                             .Field("numberItem", &TutoPartPressButtonOnScroll::numberItem, CanBeZero)
                                             .Field("waitTime", &TutoPartPressButtonOnScroll::waitTime, CanBeZero)
                                             .Field("itemsOf", &TutoPartPressButtonOnScroll::itemsOf, CanBeNull)
                                             .Method("PressFackeButton", &TutoPartPressButtonOnScroll::PressFackeButton))

void TutoPartPressButtonOnScroll::DoAnimation() {
    if (whait_) StopSequence(whait_);
    whait_ = StartSequence(Whait(waitTime));
}

void TutoPartPressButtonOnScroll::StopStepSequences() {
    TutoPart::StopStepSequences();
    if (whait_) StopSequence(whait_);
    whait_ = 0;
    placed_ = false;
}

Sequence TutoPartPressButtonOnScroll::Whait(float seconds) {
    // The panel fills its buttons when its group opens: give it time, and wait while it is hidden.
    co_await WaitSeconds(seconds);
    while (true) {
        SceneObject* panel = panellItems.Get();
        if (!panel) co_return;
        if (panel->ActiveSelf()) break;
        co_await NextFrame();
    }
    SceneObject* panel = panellItems.Get();
    // Mend: an index the panel has no child for is reported and the step waits for the skip button,
    // instead of pressing nothing.
    SceneObject* item = numberItem >= 0 ? panel->Child(static_cast<size_t>(numberItem)) : nullptr;
    Button* button = item ? item->GetComponent<Button>() : nullptr;
    if (!button) {
        Log::Error("TutoPartPressButtonOnScroll " + myName + ": " + panel->name + " has no button at child " + std::to_string(numberItem));
        co_return;
    }
    if (Button* fake = fakeButton.Get()) {
        fake->GetTransform().SetPosition(item->GetTransform().Position());
        if (TutorPointer* pointer = fake->Owner()->GetComponent<TutorPointer>()) {
            pointer->target = item;
            pointer->Follow();
        }
    }
    originalButton = button;
    placed_ = true;
    PlayStepAnimation();
}

SceneObject* TutoPartPressButtonOnScroll::Chosen() const {
    SceneObject* panel = panellItems.Get();
    return panel && numberItem >= 0 ? panel->Child(static_cast<size_t>(numberItem)) : nullptr;
}

EquippableItem* TutoPartPressButtonOnScroll::ChosenItem() const {
    SceneObject* chosen = Chosen();
    BtnItem* b = chosen ? chosen->GetComponent<BtnItem>() : nullptr;
    return b ? b->MyItem() : nullptr;
}

bool TutoPartPressButtonOnScroll::TargetAway() const {
    SceneObject* chosen = Chosen();
    if (!chosen || !chosen->ActiveInHierarchy()) return false;
    if (EquippableItemGroup* group = itemsOf.Get()) {
        EquippableItem* item = ChosenItem();
        const auto& items = group->items;
        if (!item || std::none_of(items.begin(), items.end(), [item](const Ref<EquippableItem>& r) { return r.Get() == item; }))
            return true;
    }
    return TutoPart::TargetAway();
}

bool TutoPartPressButtonOnScroll::ChosenIsWorn() const {
    EquippableItem* item = itemsOf ? ChosenItem() : nullptr;
    GameDressUp* gdu = GameDressUp::Instance();
    Doll* doll = gdu ? gdu->ActiveDoll() : nullptr;
    if (!item || !doll) return false;
    // A set is worn through its parts.
    if (item->inHeadAndBody)
        if (SceneObject* first = item->Owner()->Child(0))
            if (EquippableItem* part = first->GetComponent<EquippableItem>()) item = part;
    return doll->HasItemEquipped(item);
}

void TutoPartPressButtonOnScroll::PressFackeButton() {
    // Mend: a tap before the fake button has moved over its item would move the tutorial on with nothing
    // pressed; it is ignored.
    if (!placed_) return;
    placed_ = false;
    // The step asks for the item to be worn: a press on one already worn (the tutorial came back here after a
    // stray) would take it off.
    if (Button* real = originalButton.Get(); real && !ChosenIsWorn()) real->Click();
    (brain ? *brain : TutorBrain::inst()).NextStep();
}
