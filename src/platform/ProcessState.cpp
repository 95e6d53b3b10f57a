/*
 * Puts run-wide state back in two stages: the engine's own statics, then callbacks kept in one
 * function-local list that AddReset fills and Reset walks.
 */
#include "platform/ProcessState.h"

#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Permissions.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Time.h"

namespace {
// Built on first use, so another file's static initialiser can register before this file's own
// statics are set up.
std::vector<std::pair<std::string, std::function<void()>>>& Resets() {
    static std::vector<std::pair<std::string, std::function<void()>>> r;
    return r;
}
}  // namespace

void ProcessState::AddReset(const std::string& owner, std::function<void()> reset) {
    for (auto& [name, fn] : Resets())
        if (name == owner) {
            // Replaced in place, so the owner keeps its original turn in the order.
            fn = std::move(reset);
            return;
        }
    Resets().emplace_back(owner, std::move(reset));
}

void ProcessState::Reset() {
    Time::Reset();
    Random::Reset();
    Localization::Reset();
    Application::Reset();
    Audio::Reset();
    Input::Reset();
    EventSystem::Reset();
    EventSystem::pixelDragThreshold = EventSystem::kDefaultDragThreshold;
    Permissions::Reset();
    Resources::globalRasterScale = 1.0f;
    // A callback must not register a new owner: growing the vector would invalidate this loop.
    for (auto& [name, fn] : Resets()) fn();
}
