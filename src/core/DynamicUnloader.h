#pragma once
#include "platform/core/Component.h"

// Releases pictures nothing uses any more, at most once a frame, once the run is past its first moments.
// One instance survives scene loads.
class DynamicUnloader : public Component {
    COMPONENT_TYPE(DynamicUnloader)
public:
    // The running engine's: whether a release is asked for, and the unloader that serves it (the first one
    // started; null when none lives).
    static bool& needUnload();
    static DynamicUnloader* instance();
    static constexpr float checkDelay = 0.5f;

    static void ConfirmNeedUnload();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
