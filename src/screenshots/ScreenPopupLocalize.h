#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

struct ScreenshotResolution;

// The screenshot result popup, in the player's language: "saved in 'Atelier Duo'" or "failed".
class ScreenPopupLocalize : public Component {
    COMPONENT_TYPE(ScreenPopupLocalize)
public:
    // The running engine's popup, from its first frame; null when none lives.
    static ScreenPopupLocalize* instance();

    Ref<SceneObject> popupScreenshot;
    std::string msgLoc;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ExportSuccessCallback(const ScreenshotResolution& resolution);
    void ExportFailureCallback(const ScreenshotResolution& resolution);
    void ExportFailurePermissionCallback();
    void ShowScreenshotStatusPopup(const std::string& msg);
    void CloseScreenshotStatusPopup();
    void Clear();

private:
    void Unsubscribe();
};
