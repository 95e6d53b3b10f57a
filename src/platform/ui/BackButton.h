#pragma once
#include "platform/core/Component.h"

// Marks a button as what the back key (Escape, the phone's back button) presses: the close button of a dialog,
// the back arrow of a screen. A back press goes to the front-most one that is shown and can be pressed, as a tap
// on it would, and goes no further; with none shown, the scene's controller has the press (and quits).
class BackButton : public Component {
    COMPONENT_TYPE(BackButton)
public:
    // Presses the front-most back button if this frame has a back press; true when one took it.
    static bool DispatchBackKey();
};
