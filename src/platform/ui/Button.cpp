/*
 * Runs a button's bindings and listeners on a click and tracks whether it is held down. Pointer
 * events test interactability before a down or click takes effect, while Click itself tests
 * nothing, so a direct call fires even on a disabled button.
 */
#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/Bindings.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectMask.h"

DEFINE_TYPE(Button, TypeBuilder<Button>("Button")
                        .Base<Component>()
                        .Field("interactable", &Button::interactable)
                        .Field("onClick", &Button::onClick, CanBeEmpty)
                        .Field("pressedTint", &Button::pressedTint)
                        .Method("Click", &Button::Click))

DEFINE_TYPE(RectMask, TypeBuilder<RectMask>("RectMask").Base<Component>())

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the button's own object; one enabled, non-interactable group anywhere up the chain
    // is enough to refuse.
    for (SceneObject* o = Owner(); o; o = o->Parent())
        for (auto* g : o->GetComponents<OpacityGroup>())
            if (g->Enabled() && !g->interactable) return false;
    return true;
}

void Button::Click() {
    // Copies: a handler may rebind or destroy this button.
    auto bindings = onClick;
    auto listeners = listeners_;
    for (auto& b : bindings) {
        std::string error;
        // A failing binding is only logged; the remaining bindings and the listeners still run.
        if (!InvokeBinding(b, error)) Log::Error("Button '" + Name() + "': " + error);
    }
    for (auto& l : listeners) l();
}

void Button::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}
// Cleared without a test, so a button made non-interactable while held does not stay pressed.
void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable() && IsActiveAndEnabled()) Click();
}
