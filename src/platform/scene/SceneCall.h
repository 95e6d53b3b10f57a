#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

// A control binding that reaches into the scene at the moment it is used. Bindings in a template file can only
// name objects of that file; a copy placed in a scene (a list entry) uses this to call a controller of the
// scene it landed in: a button binds Invoke, and Invoke calls `method` of `component` on the object tagged
// `targetTag` (or, without a tag, named `targetName`). A method taking an object gets `objectArg`, or this
// object when that is empty.
class SceneCall : public Component {
    COMPONENT_TYPE(SceneCall)
public:
    std::string targetTag;
    std::string targetName;
    std::string component;
    std::string method;
    Ref<SceneObject> objectArg;

    void Invoke();
};
