#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

// Shows or hides an object from a control or an animation event (a panel opened by a button).
class ObjectActivator : public Component {
    COMPONENT_TYPE(ObjectActivator)
public:
    Ref<SceneObject> target;  // empty: this component's own object

    void Show();
    void Hide();
    void Toggle();

private:
    SceneObject* Target() const;
};
