/*
 * Keeps a list of named reset callbacks and runs them in order.
 */
#include "platform/core/ProcessState.h"

#include <utility>
#include <vector>

namespace {
std::vector<std::pair<std::string, std::function<void()>>>& Resets() {
    // Built on first use, so registration works even during static initialisation.
    static std::vector<std::pair<std::string, std::function<void()>>> r;
    return r;
}
}  // namespace

void ProcessState::AddReset(const std::string& owner, std::function<void()> reset) {
    for (auto& [name, fn] : Resets())
        if (name == owner) {
            // Replacing keeps the owner's original place in the order.
            fn = std::move(reset);
            return;
        }
    Resets().emplace_back(owner, std::move(reset));
}

void ProcessState::Reset() {
    for (auto& [name, fn] : Resets()) fn();
}
