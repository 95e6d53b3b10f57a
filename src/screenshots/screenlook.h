#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class Image;
class Texture;
struct Sprite;

// A preview of the latest couple portrait: it follows each new capture, keeping one sprite at a time.
class screenlook : public Component {
    COMPONENT_TYPE(screenlook)
public:
    Ref<Image> sr;

    void Update() override;

private:
    std::shared_ptr<Texture> shown_;
    std::shared_ptr<Sprite> sprite_;
};
