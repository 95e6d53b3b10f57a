/*
 * Connects a tap on the object's Button to a capture by the scene's ScreenshotExporter. Start
 * looks both up once and adds the listener; each tap then goes through OnClickCallback, which
 * captures when the storage permission is held and otherwise only requests it. Without an exporter
 * the tap ends early, so no permission is asked for either.
 */
#include "screenshots/ScreenshotButton.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Permissions.h"
#include "platform/render/ScreenshotExporter.h"
#include "platform/ui/Button.h"

DEFINE_TYPE(ScreenshotButton, TypeBuilder<ScreenshotButton>("ScreenshotButton")
                                  .Base<Component>()
                                  .Field("m_Button", &ScreenshotButton::m_Button, HiddenFromDesigner)
                                  .Field("m_ScreenshotManager", &ScreenshotButton::m_ScreenshotManager, HiddenFromDesigner)
                                  .Method("OnClickCallback", &ScreenshotButton::OnClickCallback))

void ScreenshotButton::Start() {
    m_ScreenshotManager = Engine::Current().FindComponent<ScreenshotExporter>();
    if (!m_ScreenshotManager)
        Log::Error("ScreenshotButton on " + Name() + ": the scene has no ScreenshotExporter; the button takes no pictures");
    m_Button = GetComponent<Button>();
    if (Button* b = m_Button.Get()) {
        // The listener holds a handle, not a bare pointer: a click that arrives after this
        // component is gone finds null and does nothing.
        Ref<ScreenshotButton> self(this);
        b->AddListener([self] {
            if (ScreenshotButton* me = self.Get()) me->OnClickCallback();
        });
    } else {
        Log::Error("ScreenshotButton on " + Name() + ": there is no Button on this object");
    }
}

void ScreenshotButton::OnClickCallback() {
    ScreenshotExporter* exporter = m_ScreenshotManager.Get();
    if (!exporter) return;
    if (Permissions::HasUserAuthorizedPermission(kPermission)) {
        exporter->Capture();
        return;
    }
    // The player taps again once the permission is granted.
    Permissions::RequestUserPermission(kPermission, nullptr);
}
