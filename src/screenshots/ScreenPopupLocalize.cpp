/*
 * Tells the player in a popup how a screenshot export ended. While enabled, the component listens
 * to the exporter's success and failure events; each handler puts a localization key in msgLoc and
 * passes the translated text to ShowScreenshotStatusPopup. Start also puts the component in the
 * engine's registered slot, where instance() finds it, and OnDestroy takes it out again.
 */
#include "screenshots/ScreenPopupLocalize.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/ScreenshotExporter.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"

// The registered names are plain strings, so renaming a C++ member does not rename them; keep them
// the same for whatever refers to them.
DEFINE_TYPE(ScreenPopupLocalize, TypeBuilder<ScreenPopupLocalize>("ScreenPopupLocalize")
                                     .Base<Component>()
                                     .Field("popupScreenshot", &ScreenPopupLocalize::popupScreenshot)
                                     .Field("msgLoc", &ScreenPopupLocalize::msgLoc, HiddenFromDesigner)
                                     .Method("ExportFailurePermissionCallback", &ScreenPopupLocalize::ExportFailurePermissionCallback)
                                     .Method("ShowScreenshotStatusPopup", &ScreenPopupLocalize::ShowScreenshotStatusPopup)
                                     .Method("CloseScreenshotStatusPopup", &ScreenPopupLocalize::CloseScreenshotStatusPopup)
                                     .Method("Clear", &ScreenPopupLocalize::Clear))

ScreenPopupLocalize* ScreenPopupLocalize::instance() { return Engine::Current().Registered<ScreenPopupLocalize>(); }

namespace {
// These are localization keys, not the words shown; Localization::Get turns them into text.
constexpr const char* kSaved = "ScreenSaved";
constexpr const char* kFailed = "ScreenFailed";
}  // namespace

// Registered returns a reference to the slot, so this assignment fills it, and a later component's
// Start replaces an earlier one.
void ScreenPopupLocalize::Start() { Engine::Current().Registered<ScreenPopupLocalize>() = this; }

void ScreenPopupLocalize::OnEnable() {
    // Each handler at most once, however often the popup is shown and hidden.
    Unsubscribe();
    // The first argument is the key by which Unsubscribe removes the handler. The lambda holds a
    // bare this, so it must be removed before the component is gone.
    ScreenshotExporter::ExportSucceeded().Add(this, [this](const ScreenshotResolution& r) { ExportSuccessCallback(r); });
    ScreenshotExporter::ExportFailed().Add(this, [this](const ScreenshotResolution& r) { ExportFailureCallback(r); });
}

void ScreenPopupLocalize::OnDisable() { Unsubscribe(); }

void ScreenPopupLocalize::OnDestroy() {
    Unsubscribe();
    // The slot is cleared only if it still holds this component: if A and then B have started,
    // destroying A leaves B registered.
    if (ScreenPopupLocalize*& instance = Engine::Current().Registered<ScreenPopupLocalize>(); instance == this) instance = nullptr;
}

void ScreenPopupLocalize::Unsubscribe() {
    ScreenshotExporter::ExportSucceeded().Remove(this);
    ScreenshotExporter::ExportFailed().Remove(this);
}

void ScreenPopupLocalize::ExportSuccessCallback(const ScreenshotResolution&) {
    msgLoc = kSaved;
    // The product name follows the translated text directly, in single quotes, so any space
    // between them must come from the translation.
    ShowScreenshotStatusPopup(Localization::Get(msgLoc) + "'" + Application::productName() + "'");
}

// Every export failure gives the same message; the resolution is not used.
void ScreenPopupLocalize::ExportFailureCallback(const ScreenshotResolution&) { ExportFailurePermissionCallback(); }

void ScreenPopupLocalize::ExportFailurePermissionCallback() {
    msgLoc = kFailed;
    ShowScreenshotStatusPopup(Localization::Get(msgLoc));
}

void ScreenPopupLocalize::ShowScreenshotStatusPopup(const std::string& msg) {
    SceneObject* popup = popupScreenshot.Get();
    if (!popup) {
        Log::Error("ScreenPopupLocalize on " + Name() + ": popupScreenshot is not set; '" + msg + "' is not shown");
        return;
    }
    // The popup opens before its text is looked up, so if it has no Text it still appears and only
    // the log carries the message.
    popup->SetActive(true);
    Text* text = popup->GetComponentInChildren<Text>(true);
    if (!text) {
        Log::Error("ScreenPopupLocalize: the popup " + popup->name + " has no text to show '" + msg + "' in");
        return;
    }
    text->text = msg;
    Log::Info("Screenshot popup: " + msg);
}

void ScreenPopupLocalize::CloseScreenshotStatusPopup() {
    // A popup that is not set is passed over silently here, while showing one logs an error.
    if (SceneObject* popup = popupScreenshot.Get()) popup->SetActive(false);
}

// Leaves the popup and msgLoc as they are; hiding the popup is left to CloseScreenshotStatusPopup.
void ScreenPopupLocalize::Clear() { StopAllSequences(); }
