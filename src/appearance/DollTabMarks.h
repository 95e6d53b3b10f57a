#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class Image;

// Shows which doll's tabs are on display: the button of that doll's tab list carries its mark and full colour,
// the others are faded. Follows the dress-up controller however the tabs change (a tap, a couple start, the
// tutorial). Entry i serves the controller's tab list i.
class DollTabMarks : public Component {
    COMPONENT_TYPE(DollTabMarks)
public:
    std::vector<Ref<SceneObject>> marks;
    std::vector<Ref<Image>> buttons;
    float fadedAlpha = 0.5f;

    void Update() override;

private:
    int shown_ = -2;
};
