#pragma once
#include <functional>
#include <string>

// What the process keeps outside any scene, put back as a fresh run starts: the clock, the random stream, the
// language table, the audio output and its play log, input and pointers, permission answers, the application's
// folders and settings. Code above the engine keeps run-wide statics of its own (instances, caches, listener
// lists) and registers how to put them back, so one call resets the whole process without the engine knowing
// the game. Used between tests; the game itself never needs it.
namespace ProcessState {

// Adds `reset` under `owner`; a second registration under the same owner replaces the first.
void AddReset(const std::string& owner, std::function<void()> reset);

// The engine's own state first, then every registered reset in registration order.
void Reset();

}  // namespace ProcessState
