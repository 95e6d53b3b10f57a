#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"

class Button;

// The long press on a couple button: held past half a second it reveals the element's delete button and
// keeps the release from selecting the couple; the next press only hides the delete button again.
//
// The UI hands a press to one handler per object, so this component comes before the Button on the couple
// button's object and passes the pointer events on to that Button.
class ButtonCouples : public Component, public PointerHandler {
    COMPONENT_TYPE(ButtonCouples)
public:
    static constexpr float kLongTapSeconds = 0.5f;

    bool long_tap = false;
    float timer_long_tap = 0;
    Ref<SceneObject> delete_btn;
    bool activeDelete_btn = false;

    void OnEnable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    // Puts a revealed delete button away and makes the couple button selectable again (the player kept the
    // couple).
    void DismissDelete();

private:
    Button* CoupleButton() const;
    void ShowDeleteButton(bool on);
};
