#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/scene/Resources.h"

class SpriteRenderer;

// On an eye object: picks the eyelid picture that matches the girl doll.
class Eyes_Eyelids : public Component {
    COMPONENT_TYPE(Eyes_Eyelids)
public:
    Ref<SpriteRenderer> myeyelids;
    std::vector<std::shared_ptr<Sprite>> eyelids;

    void Awake() override;
};
