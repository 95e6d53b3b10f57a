#pragma once
#include <string>

#include "platform/core/Component.h"

// Loads a scene by name for a control or an animation event: `Load` takes the name as its argument, so one
// object serves every scene the screen leads to.
class SceneSwitch : public Component {
    COMPONENT_TYPE(SceneSwitch)
public:
    void Load(const std::string& sceneName);
};
