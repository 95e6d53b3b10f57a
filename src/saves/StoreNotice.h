#pragma once
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/ui/EventSystem.h"

class Engine;

// The small card that tells the player that progress is not being saved this session (the store file could not be
// used for a reason that may pass, such as a full disk). Every scene shows it on entry while that lasts (a card is
// a scene's UI, so each scene gets its own copy); it fades out after `showSeconds`, and a tap puts it away at once.
class StoreNotice : public Component, public PointerHandler {
    COMPONENT_TYPE(StoreNotice)
public:
    float showSeconds = 8;

    void Start() override;
    void OnPointerDown(PointerEventData&) override;

    // From now on every scene the engine activates shows the card (template "ui/StoreNotice") while the running
    // store is a temporary one.
    static void Install(Engine& engine);
    // Shows the card in the active scene now when the running store is a temporary one.
    static void ShowIfStoreIsTemporary();

private:
    Sequence FadeOut();
};
