/*
 * Looks up the target object, the component type and the method by name on each Invoke, so nothing
 * found is kept between calls, and a failed lookup or call ends in a log line.
 */
#include "platform/scene/SceneCall.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Bindings.h"

DEFINE_TYPE(SceneCall, TypeBuilder<SceneCall>("SceneCall")
                           .Base<Component>()
                           .Field("targetTag", &SceneCall::targetTag, CanBeEmpty)
                           .Field("targetName", &SceneCall::targetName, CanBeEmpty)
                           .Field("component", &SceneCall::component)
                           .Field("method", &SceneCall::method)
                           .Field("objectArg", &SceneCall::objectArg, CanBeNull)
                           .Method("Invoke", &SceneCall::Invoke))

void SceneCall::Invoke() {
    Engine& engine = Engine::Current();
    // A tag that matches nothing does not fall back to targetName: the name is used just when the
    // tag is empty.
    SceneObject* target = !targetTag.empty() ? engine.FindWithTag(targetTag) : engine.Find(targetName);
    const std::string where = "SceneCall on object " + (Owner() ? Owner()->Path() : Name()) + ": ";
    if (!target) {
        Log::Error(where + "no object " + (targetTag.empty() ? "named '" + targetName + "'" : "tagged '" + targetTag + "'") +
                   " in this scene; " + component + "." + method + " is not called");
        return;
    }
    const TypeInfo* type = TypeRegistry::Find(component);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    // An unknown component or method leaves `m` null and passes this check, leaving the outcome to
    // InvokeMethod below.
    if (m && m->arg != ArgKind::None && m->arg != ArgKind::Object) {
        Log::Error(where + component + "." + method + " takes an argument this call can't give; it is not called");
        return;
    }
    MethodArg arg;
    // Filled in even for a method of ArgKind::None; the fallback is this component's owner, not
    // `target`.
    arg.object = objectArg ? objectArg.Get() : Owner();
    std::string error;
    if (!InvokeMethod(target, component, method, arg, error)) Log::Error(where + error);
}
