#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

// The personal area: a crown picture for every crown won, a present picture for every present won, and
// the newest present unwrapped a moment after the area opens.
class UnLockPresents_Crown : public Component {
    COMPONENT_TYPE(UnLockPresents_Crown)
public:
    std::vector<Ref<SceneObject>> crowns;
    std::vector<Ref<SceneObject>> presents;  // each with an animator and its unwrapping effect as first child

    void ChekMuzic();
    void BtnHome();

    void Start() override;

private:
    Sequence ShowPresents();
};
