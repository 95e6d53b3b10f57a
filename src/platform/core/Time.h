#pragma once
#include <cstdint>

// One engine's clock (Engine::Clock()): made with the engine, so every engine starts at frame 0.
struct GameClock {
    double time = 0, unscaledTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    int64_t frameCount = 0;
};

// The game clock of the running engine. `time` and `deltaTime` are scaled by `timeScale`; the frame loop
// advances it.
class Time {
public:
    static float time();
    static double timePrecise();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float s);
    static float fixedDeltaTime() { return 0.02f; }
    static int64_t frameCount();
    // Seconds since the run started, unscaled.
    static float realtimeSinceStartup();

    // Used by the frame loop.
    static void BeginFrame(float unscaledDt);
};
