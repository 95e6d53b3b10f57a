/*
 * Answers permission queries from the current engine's set answers first and from the platform's
 * services otherwise; a request is the same query, logged and passed to the callback.
 */
#include "platform/core/Permissions.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"

namespace {
PermissionAnswers& State() { return Engine::Current().Permits(); }
}  // namespace

bool Permissions::HasUserAuthorizedPermission(const std::string& name) {
    {
        // The lock covers only the lookup, so the services are asked without the mutex held.
        std::lock_guard lock(State().mutex);
        auto it = State().answers.find(name);
        if (it != State().answers.end()) return it->second;
    }
    PlatformServices* services = Application::Services();
    // With no services installed, everything is granted.
    return !services || services->PermissionGranted(name);
}

void Permissions::RequestUserPermission(const std::string& name, const std::function<void(bool granted)>& done) {
    bool granted = HasUserAuthorizedPermission(name);
    Log::Info("Permission " + name + (granted ? " granted" : " denied"));
    if (done) done(granted);
}

void Permissions::SetAnswer(const std::string& name, bool granted) {
    std::lock_guard lock(State().mutex);
    State().answers[name] = granted;
}
