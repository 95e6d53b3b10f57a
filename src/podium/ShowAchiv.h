#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

// Reveals an object half a second after its own first frame.
class ShowAchiv : public Component {
    COMPONENT_TYPE(ShowAchiv)
public:
    Ref<SceneObject> achive;

    void Start() override;

private:
    Sequence Reveal();
};
