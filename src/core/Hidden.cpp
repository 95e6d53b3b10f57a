#include "core/Hidden.h"

#include "core/Doll.h"
#include "core/Hiding.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

DEFINE_TYPE(Hidden, TypeBuilder<Hidden>("Hidden").Base<Component>().Field("hiding_slots", &Hidden::hiding_slots, CanBeEmpty))

void Hidden::Process() {
    SceneObject* self = Owner();
    if (!self) return;
    auto* renderer = self->GetComponent<SpriteRenderer>();
    // The nearest doll above: hair sits under the head anchor, and a part answers only to its own doll.
    Doll* doll = self->Parent() ? self->Parent()->GetComponentInParent<Doll>() : nullptr;
    if (!renderer || !doll) return;

    // The templates in the slots decide, not the copies on the doll.
    const auto& slots = doll->ItemsForSlots();
    bool hidden = false;
    for (Slot s : hiding_slots) {
        if (!IsValidSlot(s)) {
            Log::Error("Hidden on object " + self->name + ": slot " + std::to_string(static_cast<int>(s)) + " is not a doll slot; skipped");
            continue;
        }
        EquippableItem* holder = slots[static_cast<size_t>(s)].Get();
        if (holder && holder->Owner() && holder->Owner()->GetComponent<Hiding>()) {
            hidden = true;
            break;
        }
    }
    renderer->SetEnabled(!hidden);
}
