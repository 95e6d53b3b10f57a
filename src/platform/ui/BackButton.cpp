/*
 * Turns a back key press into a click on one button: a walk over the scene's objects picks the
 * candidate, the press is consumed, and the button's ordinary Click runs its bindings and
 * listeners.
 */
#include "platform/ui/BackButton.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"

DEFINE_TYPE(BackButton, TypeBuilder<BackButton>("BackButton").Base<Component>().Require<Button>())

bool BackButton::DispatchBackKey() {
    if (!Input::GetKeyDown(KeyCode::Escape) || !Engine::HasCurrent()) return false;
    // The UI draws in hierarchy order, so the last one met is the one in front.
    Button* front = nullptr;
    Engine::Current().ForEachObject([&front](SceneObject* o) {
        if (!o->ActiveInHierarchy()) return;
        for (BackButton* b : o->GetComponents<BackButton>()) {
            if (!b->Enabled()) continue;
            Button* button = o->GetComponent<Button>();
            // Click() tests nothing itself, so the conditions a tap must meet are checked here.
            if (button && button->Enabled() && button->IsInteractable()) front = button;
        }
    });
    if (!front) return false;
    // Consumed before the click, so handlers run by it no longer find this press.
    Input::ConsumeKeyDown(KeyCode::Escape);
    Log::Info("Back key: " + front->Owner()->Path());
    front->Click();
    return true;
}
