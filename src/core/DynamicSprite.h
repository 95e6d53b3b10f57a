#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class SpriteRenderer;

// Loads its renderer's picture only when the object appears, and gives it back when the object goes.
class DynamicSprite : public Component {
    COMPONENT_TYPE(DynamicSprite)
public:
    std::string texturePath;  // a project path containing "Assets/Resources/", ending in .png or .jpg

    void Start() override;
    void OnDestroy() override;

    // "x/Assets/Resources/art/a.png" -> "art/a"; a path without the folder keeps its whole text.
    static std::string ResourcePath(const std::string& texturePath);

private:
    Ref<SpriteRenderer> renderer_;
};
