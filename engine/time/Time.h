// Frame time as the game sees it. Scaled time stops when the time scale is 0
// (a pause); unscaled time always runs. Inside FixedUpdate, DeltaTime() is the
// fixed step.
#pragma once

#include <cstdint>

namespace eng {

// The clocks of one world. Times are kept in double so that long sessions keep
// frame-accurate waits; the accessors hand out float like the game expects.
struct TimeState {
    float deltaTime = 0;          // seconds, scaled, this frame
    float unscaledDeltaTime = 0;  // seconds, real, this frame
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  // seconds, usually 0.02
    float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch counts as at most this much
    double time = 0;               // scaled seconds since start
    double unscaledTime = 0;       // real seconds since start
    double fixedTime = 0;          // scaled seconds of fixed steps taken
    double sceneLoadTime = 0;      // `time` when the current scene was loaded
    double fixedAccumulator = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float GetTime();            // scaled seconds since start
    static double TimeExact();         // same, double
    static float UnscaledTime();
    static double UnscaledTimeExact();
    static float TimeSinceLevelLoad();  // scaled seconds since the current scene loaded
    static uint64_t FrameCount();
};

}  // namespace eng
