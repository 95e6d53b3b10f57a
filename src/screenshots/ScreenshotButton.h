#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class Button;
class ScreenshotExporter;

// The photo button: asks for the gallery permission before each picture and, once it is granted, has the
// scene's capture component take the picture.
class ScreenshotButton : public Component {
    COMPONENT_TYPE(ScreenshotButton)
public:
    static constexpr const char* kPermission = "android.permission.WRITE_EXTERNAL_STORAGE";

    Ref<Button> m_Button;
    Ref<ScreenshotExporter> m_ScreenshotManager;

    void Start() override;
    void OnClickCallback();
};
