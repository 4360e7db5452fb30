// Real frame time and frame pacing for the windowed loop, kept apart from SDL so
// it can be checked with made-up clocks. A pause (the app in the background)
// ends with Resume: the first frame back measures from then, so no game time
// is lost or gained while away.
#pragma once

#include <chrono>

namespace eng {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameClock(Clock::time_point start) : last_(start), deadline_(start) {}

    // Seconds since the previous frame began; the next frame begins now.
    float Tick(Clock::time_point now);
    // Back from a pause: the next Tick measures from `now`.
    void Resume(Clock::time_point now);
    // When the next frame should begin for a target rate (frames per second; 0
    // or less: at once). Steps a whole period from the last deadline so the rate
    // holds on average; after a hitch longer than a period it starts afresh.
    Clock::time_point NextFrameAt(Clock::time_point now, int targetFps);

private:
    Clock::time_point last_;
    Clock::time_point deadline_;
};

}  // namespace eng
