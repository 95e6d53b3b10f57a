#pragma once
#include <functional>
#include <string>

// What the process keeps outside any engine, put back as a fresh run starts. The engine keeps its own state (a
// new engine is a fresh run); code above the engine keeps run-wide statics of its own (instances, caches,
// listener lists) and registers how to put them back. Used between tests; the game itself never needs it.
namespace ProcessState {

// Adds `reset` under `owner`; a second registration under the same owner replaces the first.
void AddReset(const std::string& owner, std::function<void()> reset);

// Every registered reset in registration order.
void Reset();

}  // namespace ProcessState
