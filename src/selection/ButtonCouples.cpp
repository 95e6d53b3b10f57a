#include "selection/ButtonCouples.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

DEFINE_TYPE(ButtonCouples,
            TypeBuilder<ButtonCouples>("ButtonCouples").Base<Component>().Require<Button>().Field("delete_btn", &ButtonCouples::delete_btn))

Button* ButtonCouples::CoupleButton() const { return GetComponent<Button>(); }

void ButtonCouples::ShowDeleteButton(bool on) {
    if (SceneObject* d = delete_btn.Get()) d->SetActive(on);
}

void ButtonCouples::OnEnable() {
    if (!Owner()) return;
    if (!CoupleButton()) {
        Log::Error("ButtonCouples on object " + Name() + " needs a Button on the same object: add one after it");
        return;
    }
    // A pointer handler listed before this one takes every press: the long press would never be seen.
    for (auto& c : Owner()->Components()) {
        if (c.get() == this) break;
        if (dynamic_cast<PointerHandler*>(c.get())) {
            Log::Error("ButtonCouples on object " + Name() + " must come before " + c->GetTypeInfo().name +
                       " in the object's components, or long presses are not seen");
            break;
        }
    }
}

void ButtonCouples::OnPointerDown(PointerEventData& e) {
    long_tap = true;
    ShowDeleteButton(false);
    Button* button = CoupleButton();
    if (!activeDelete_btn) {
        if (button) button->SetEnabled(true);
    } else {
        // This press only takes the delete button away; the couple button stays off until the next press.
        activeDelete_btn = false;
    }
    if (button && button->Enabled()) button->OnPointerDown(e);
}

void ButtonCouples::OnPointerUp(PointerEventData& e) {
    if (Button* button = CoupleButton()) button->OnPointerUp(e);
    timer_long_tap = 0;
    long_tap = false;
}

void ButtonCouples::OnPointerClick(PointerEventData& e) {
    // The click itself is the Button's (it ignores clicks while it is disabled).
    if (Button* button = CoupleButton()) button->OnPointerClick(e);
}

void ButtonCouples::DismissDelete() {
    ShowDeleteButton(false);
    activeDelete_btn = false;
    if (Button* button = CoupleButton()) button->SetEnabled(true);
}

void ButtonCouples::Update() {
    if (!long_tap) return;
    // A finger that scrolls the list is not holding the couple: no delete button comes up under a drag.
    if (Owner()->Parent())
        if (auto* list = Owner()->Parent()->GetComponentInParent<ScrollView>(); list && list->IsDragging()) {
            long_tap = false;
            timer_long_tap = 0;
            return;
        }
    timer_long_tap += Time::deltaTime();
    if (timer_long_tap > kLongTapSeconds) {
        activeDelete_btn = true;
        if (Button* button = CoupleButton()) button->SetEnabled(false);
        ShowDeleteButton(true);
    }
}
