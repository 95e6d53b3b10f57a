#pragma once
#include "platform/core/Component.h"
#include "platform/ui/EventSystem.h"

class DataAchives;

// The achievement panel of a podium element: each time it shows, the couple's earned achievements stand on
// their slots and a pending one plays its first showing. A tap on the panel puts it away.
class ShowAchiveOnPodium : public Component, public PointerHandler {
    COMPONENT_TYPE(ShowAchiveOnPodium)
public:
    Ref<DataAchives> dataAchives;

    void OnEnable() override;
    void OnPointerDown(PointerEventData&) override;
};
