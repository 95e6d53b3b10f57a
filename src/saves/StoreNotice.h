#pragma once
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Sequence.h"

// The small card that tells the player, once per run, that progress is not being saved this session (the store
// file could not be used for a reason that may pass, such as a full disk). It stays over every scene, fades out
// after `showSeconds`, and a tap puts it away at once.
class StoreNotice : public Component, public PointerHandler {
    COMPONENT_TYPE(StoreNotice)
public:
    float showSeconds = 8;

    void Start() override;
    void OnPointerDown(PointerEventData&) override;

    // Shows the card from template "ui/StoreNotice" when the running store is a temporary one; only the first call
    // for a store can show it.
    static void ShowIfStoreIsTemporary();

private:
    Sequence FadeOut();
};
