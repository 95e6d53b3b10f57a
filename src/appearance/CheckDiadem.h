#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/scene/Resources.h"

class Image;

// Shows the picture for the number of crowns won.
class CheckDiadem : public Component {
    COMPONENT_TYPE(CheckDiadem)
public:
    std::vector<std::shared_ptr<Sprite>> iconsDiadem;
    Ref<Image> i_diadem;
    std::vector<Ref<Image>> diadems;

    void Start() override;
};
