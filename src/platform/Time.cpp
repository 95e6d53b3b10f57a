/*
 * Keeps one shared clock state that BeginFrame advances and the getters read.
 */
#include "platform/Time.h"

Time::State& Time::S() {
    static State s;
    return s;
}
float Time::time() { return static_cast<float>(S().time); }
double Time::timePrecise() { return S().time; }
float Time::deltaTime() { return S().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::timeScale() { return S().timeScale; }
// A negative scale is stored as 0, which pauses scaled time instead of reversing it.
void Time::SetTimeScale(float s) { S().timeScale = s < 0 ? 0 : s; }
int64_t Time::frameCount() { return S().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(S().unscaledTime); }
void Time::Reset() { S() = State{}; }
void Time::BeginFrame(float unscaledDt) {
    auto& s = S();
    s.frameCount++;
    s.unscaledDeltaTime = unscaledDt;
    // Must be set before time adds it: 0.02 s at scale 0.5 moves time by 0.01 and unscaledTime by
    // 0.02.
    s.deltaTime = unscaledDt * s.timeScale;
    s.unscaledTime += unscaledDt;
    s.time += s.deltaTime;
}
