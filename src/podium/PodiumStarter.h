#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

// Decides which list the couple selection opens on: the couples, or the girls when there is no couple yet.
class PodiumStarter : public Component {
    COMPONENT_TYPE(PodiumStarter)
public:
    Ref<SceneObject> scrollCouples;
    Ref<SceneObject> scrollGirls;
    Ref<SceneObject> icon_girl;

    void Start() override;
};
