/*
 * Draws random numbers from the current engine's generator, so seeding affects that engine's
 * stream alone.
 */
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

namespace {
std::mt19937& Gen() { return Engine::Current().Randoms().generator; }
}  // namespace

void Random::Seed(uint32_t seed) { Gen().seed(seed); }
int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The standard distribution includes its upper bound, hence max - 1: Range(0, 3) gives 0, 1 or
    // 2.
    return std::uniform_int_distribution<int>(min, max - 1)(Gen());
}
float Random::Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Gen());
}
float Random::value() { return Range(0.0f, 1.0f); }
