#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

// The first scene: a five-second progress fill while "GameDressUp" loads in the background.
class Preloader : public Component {
    COMPONENT_TYPE(Preloader)
public:
    Ref<Image> fill;
    std::shared_ptr<AsyncOperation> asyncOperation;

    void Start() override;
    void Update() override;

private:
    Sequence StartUp();
    float progress_ = 0;  // kept here too, so a missing bar does not stop the game
    bool warned_ = false;
};
