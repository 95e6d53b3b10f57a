#pragma once
#include <cstdint>

// The game's random numbers. `--seed N` makes a run repeatable.
class Random {
public:
    static void Seed(uint32_t seed);
    // Back to a known seed, so a run after a reset repeats.
    static void Reset();
    // [min, max) for ints; [min, max] for floats.
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
};
