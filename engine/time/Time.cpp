/*
 * Answers clock queries from the current world's TimeState, looked up on each call, so results
 * follow a change of world. With no world, reads give the defaults: time 0, scale 1.
 */
#include "engine/time/Time.h"

#include "engine/scene/World.h"

namespace eng {

namespace {
const TimeState& State() {
    static const TimeState none;
    World* w = World::Current();
    return w ? w->time() : none;
}
}  // namespace

float Time::DeltaTime() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
float Time::TimeScale() { return State().timeScale; }
// Negative scales become 0; without a world nothing is stored.
void Time::SetTimeScale(float scale) {
    if (World* w = World::Current()) w->time().timeScale = scale < 0 ? 0 : scale;
}
// From 131072 s on, neighbouring floats are at least 1/64 s apart, so waits use TimeExact.
float Time::GetTime() { return static_cast<float>(State().time); }
double Time::TimeExact() { return State().time; }
float Time::UnscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::UnscaledTimeExact() { return State().unscaledTime; }
float Time::TimeSinceLevelLoad() { return static_cast<float>(State().time - State().sceneLoadTime); }
uint64_t Time::FrameCount() { return State().frameCount; }

}  // namespace eng
