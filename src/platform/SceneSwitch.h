#pragma once
#include <string>

#include "platform/Component.h"

// Loads a scene by name from a control or an animation event (the end of a flight, a menu button).
class SceneSwitch : public Component {
    COMPONENT_TYPE(SceneSwitch)
public:
    std::string sceneName;  // what Load loads

    void Load();
    void LoadNamed(std::string name);
};
