/*
 * Forwards the static clock calls to the current engine's GameClock, looked up anew on each call.
 * BeginFrame moves that clock on; the getters only read what is stored.
 */
#include "platform/core/Time.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace {
GameClock& S() { return Engine::Current().Clock(); }
}  // namespace

float Time::time() { return static_cast<float>(S().time); }
double Time::timePrecise() { return S().time; }
float Time::deltaTime() { return S().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::timeScale() { return S().timeScale; }
// A broken value (negative, not a number, endless) stops the clock instead of breaking every later frame.
void Time::SetTimeScale(float s) { S().timeScale = s >= 0 && std::isfinite(s) ? s : 0; }
int64_t Time::frameCount() { return S().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(S().unscaledTime); }
void Time::BeginFrame(float unscaledDt) {
    auto& s = S();
    // Written as !(>= 0) because comparing NaN gives false; a bad step still counts as a frame, of
    // length 0.
    if (!(unscaledDt >= 0) || !std::isfinite(unscaledDt)) unscaledDt = 0;
    s.frameCount++;
    s.unscaledDeltaTime = unscaledDt;
    // A step of 0.02 at scale 0.5 gives 0.01; a scale set later in the frame shows from the next
    // one.
    s.deltaTime = unscaledDt * s.timeScale;
    s.unscaledTime += unscaledDt;
    s.time += s.deltaTime;
}
