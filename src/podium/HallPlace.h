#pragma once
#include "appearance/CoupleElement.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

// A step of the podium hall: step `rank` 0 holds the couple dressed last, steps 1 and 2 the couples made most
// recently before it. A step with no couple for it hides its frame and shows how to fill it.
class HallPlace : public Component, public CoupleElement {
    COMPONENT_TYPE(HallPlace)
public:
    int rank = 0;
    Ref<SceneObject> frame;
    Ref<SceneObject> emptyNote;

    // The couple of step `rank` among `coupleIds` (creation order) with `lastStarted` on the top step; 0: none.
    static int CoupleFor(int rank, const std::vector<int>& coupleIds, int lastStarted);
    int ElementCoupleId() const override { return coupleId_; }

    void Awake() override;

private:
    int coupleId_ = 0;
};
