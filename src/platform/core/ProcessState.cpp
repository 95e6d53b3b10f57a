#include "platform/core/ProcessState.h"

#include <utility>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Permissions.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Resources.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/Localization.h"

namespace {
std::vector<std::pair<std::string, std::function<void()>>>& Resets() {
    static std::vector<std::pair<std::string, std::function<void()>>> r;
    return r;
}
}  // namespace

void ProcessState::AddReset(const std::string& owner, std::function<void()> reset) {
    for (auto& [name, fn] : Resets())
        if (name == owner) {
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
    for (auto& [name, fn] : Resets()) fn();
}
