/*
 * Calls a component's method by its registered name, checking object, component type, component
 * and method in turn; the first one absent fills error and returns false.
 */
#include "platform/scene/Bindings.h"

#include "platform/core/SceneObject.h"

bool InvokeMethod(SceneObject* target, const std::string& componentType, const std::string& method, const MethodArg& arg,
                  std::string& error) {
    if (!target) {
        error = "the target object no longer exists";
        return false;
    }
    const TypeInfo* type = TypeRegistry::Find(componentType);
    if (!type) {
        error = "unknown component type '" + componentType + "'";
        return false;
    }
    Component* c = target->GetComponentOfType(type);
    if (!c) {
        error = "'" + target->name + "' has no " + componentType + " component";
        return false;
    }
    const MethodInfo* m = c->GetTypeInfo().FindMethod(method);
    if (!m) {
        error = componentType + " has no bound method '" + method + "'";
        return false;
    }
    m->call(c, arg);
    return true;
}

bool InvokeBinding(const Binding& b, std::string& error) {
    MethodArg arg;
    arg.value = b.arg;
    // The references are resolved at the moment of the call. A target that gives null ends in
    // InvokeMethod's first check, while objectArg is passed on without one.
    arg.object = b.objectArg.Get();
    return InvokeMethod(b.target.Get(), b.component, b.method, arg, error);
}
