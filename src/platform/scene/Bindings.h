#pragma once
#include <string>

#include "platform/core/TypeInfo.h"

// Calls a bound method by name, the way a control or an animation event does.
bool InvokeMethod(SceneObject* target, const std::string& componentType, const std::string& method, const MethodArg& arg,
                  std::string& error);
bool InvokeBinding(const Binding& binding, std::string& error);
