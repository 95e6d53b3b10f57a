/*
 * Prepares a component by walking its reflected type information rather than knowing its concrete
 * class. Awake runs InitCheckedBehaviour unless the type can be added at run time, then calls
 * OnAwake. Initialisation links required siblings first, then checks the designer's values, then
 * passes itself on to components below the object and to those held in fields. The isInitialized
 * flag stops the checks and the passing on from running twice, while linking runs at each call.
 */
#include "core/CheckedBehaviour.h"

#include <algorithm>
#include <charconv>

#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

DEFINE_TYPE(CheckedBehaviour, TypeBuilder<CheckedBehaviour>("CheckedBehaviour").Base<Component>())

namespace {
// The value as the designer typed it: whole numbers in full, fractions in their shortest form.
std::string Decimal(FieldKind kind, double v) {
    if (kind == FieldKind::Int) {
        char buf[40];
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        return std::string(buf, r.ptr);
    }
    // Narrowed back to float first: 0.1f widened to double would otherwise print as
    // 0.10000000149011612 instead of 0.1.
    if (kind == FieldKind::Float) return FloatChars::Shortest(static_cast<float>(v));
    return FloatChars::Shortest(v);
}
}  // namespace

void CheckedBehaviour::Awake() {
    const TypeInfo& type = GetTypeInfo();
    if (type.flags & CanBeAddedInRuntime)
        Log::Info(type.name + " on object " + Name() + " can be added at run time: creation skips the initialisation");
    else InitCheckedBehaviour();
    OnAwake();
}

std::string CheckedBehaviour::PrintScriptLocation() const { return GetTypeInfo().name + " on object " + Name(); }

Component* CheckedBehaviour::GetRequiredComponent(const TypeInfo& type) {
    Component* c = Owner() ? Owner()->GetComponentOfType(&type) : nullptr;
    if (!c) Log::Error("Component " + type.name + " is required by " + PrintScriptLocation() + " but the component is missing");
    return c;
}

std::vector<Component*> CheckedBehaviour::GetRequiredComponents(const TypeInfo& type) {
    // A missing owner counts as no components found, so it takes the same error path and the
    // caller gets an empty list.
    std::vector<Component*> cs = Owner() ? Owner()->GetComponentsOfType(&type) : std::vector<Component*>{};
    if (cs.empty()) Log::Error("Component " + type.name + " is required by " + PrintScriptLocation() + " but the component is missing");
    return cs;
}

void CheckedBehaviour::LinkRequiredComponents() {
    // Goes from the concrete class up through its bases and stops at CheckedBehaviour, so that
    // fields declared in a base class are linked too.
    for (const TypeInfo* level = &GetTypeInfo(); level && level != &CheckedBehaviour::Type() && level->IsA(&CheckedBehaviour::Type());
         level = level->base) {
        const auto& required = level->required;
        for (const FieldInfo& f : level->fields) {
            if (!f.Has(AutoLink) || !f.ops.refType || !f.ops.assignComponents) continue;
            // The field's type must be in the required list of the same class level that declares
            // the field; a requirement stated by a base or derived class doesn't count here.
            if (std::find(required.begin(), required.end(), f.ops.refType) == required.end()) continue;
            std::vector<Component*> found;
            if (f.ops.isArray) {
                found = GetRequiredComponents(*f.ops.refType);
            } else if (Component* c = GetRequiredComponent(*f.ops.refType)) {
                found.push_back(c);
            }
            // Runs even when nothing was found; the error has been logged by then and the field is
            // handed an empty list.
            f.ops.assignComponents(f.access(this), found);
        }
    }
}

void CheckedBehaviour::ValidateConfiguration() {
    for (const TypeInfo* level = &GetTypeInfo(); level && level != &CheckedBehaviour::Type(); level = level->base) {
        for (const FieldInfo& f : level->fields) {
            if (!f.DesignerSettable()) continue;
            Value v = f.ops.inspect ? f.ops.inspect(f.access(this)) : Value();
            // Arrays are checked for emptiness alone; their elements are not looked at.
            if (f.ops.isArray) {
                if (v.IsArray() && v.Size() == 0 && !f.Has(CanBeEmpty))
                    Log::Error(f.name + " array empty in " + PrintScriptLocation() + ". Make sure you have filled the array in Inspector");
                continue;
            }
            switch (f.ops.kind) {
            case FieldKind::String:
                if (v.AsString().empty() && !f.Has(CanBeEmpty))
                    Log::Error(f.name + " is empty in " + PrintScriptLocation() + ". You should set some text for it in the Inspector");
                break;
            case FieldKind::Int:
            case FieldKind::Float:
            case FieldKind::Double:
                // Zero passes: with no CanBeNegative marker, 0 is accepted and -1 is reported.
                if (v.AsNumber() < 0 && !f.Has(CanBeNegative))
                    Log::Error(f.name + " is " + Decimal(f.ops.kind, v.AsNumber()) + " in " + PrintScriptLocation() +
                               ". It can't be < 0. You should set it to something >= 0 in the Inspector");
                break;
            default: break;
            }
        }
    }
}

void CheckedBehaviour::InitCheckedBehaviour() {
    LinkRequiredComponents();
    if (isInitialized) return;
    // Set before the passing on, so that components that hold each other come to an end: A reaches
    // B, B reaches A again, and A returns after linking.
    isInitialized = true;
    ValidateConfiguration();

    // Broadcast to this object and everything below it.
    if (Owner())
        for (auto* c : Owner()->GetComponentsInChildren<CheckedBehaviour>(true))
            if (c != this) c->InitCheckedBehaviour();

    // Cascade through every field that holds configurable components, in index order.
    for (const FieldInfo* f : GetTypeInfo().AllFields()) {
        // Skips fields that hold no components or whose declared type doesn't derive from
        // CheckedBehaviour.
        if (!f->ops.refType || !f->ops.collect || !f->ops.refType->IsA(&CheckedBehaviour::Type())) continue;
        std::vector<Component*> held;
        f->ops.collect(f->access(this), held);
        for (Component* c : held)
            if (auto* cb = dynamic_cast<CheckedBehaviour*>(c)) cb->InitCheckedBehaviour();
    }
}
