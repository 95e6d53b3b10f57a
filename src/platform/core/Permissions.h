#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>

// One engine's permission answers (Engine::Permits()): none set when it starts.
struct PermissionAnswers {
    std::mutex mutex;
    std::map<std::string, bool> answers;
};

// Runtime permissions (storage, camera, ...). The platform's services answer (a desktop has no permission prompts,
// so it grants everything) until an answer is set here: the automation script sets answers ("permission NAME
// denied") so the game's request flow can be played both ways without a phone. Answers belong to the running engine.
class Permissions {
public:
    static bool HasUserAuthorizedPermission(const std::string& name);
    // Asks the user. There is no prompt to wait for here, so `done` runs before this returns, with the same answer
    // HasUserAuthorizedPermission gives. Callers must still treat it as a callback: a phone answers later.
    static void RequestUserPermission(const std::string& name, const std::function<void(bool granted)>& done);
    // The answer for `name` from now on, for queries and requests alike.
    static void SetAnswer(const std::string& name, bool granted);
};
