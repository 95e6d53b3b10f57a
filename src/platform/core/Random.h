#pragma once
#include <cstdint>
#include <random>

// One engine's random numbers (Engine::Randoms()), seeded as its EngineConfig says.
struct RandomStream {
    std::mt19937 generator;
};

// The random numbers of the running engine. `--seed N` makes a run repeatable.
class Random {
public:
    static void Seed(uint32_t seed);
    // [min, max) for ints; [min, max] for floats.
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
};
