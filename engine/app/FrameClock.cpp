/*
 * Turns steady-clock readings into frame steps and deadlines; measuring and pacing keep separate
 * marks, which Resume sets together.
 */
#include "engine/app/FrameClock.h"

namespace eng {

float FrameClock::Tick(Clock::time_point now) {
    const float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return dt > 0 ? dt : 0.0f;
}

void FrameClock::Resume(Clock::time_point now) { last_ = deadline_ = now; }

FrameClock::Clock::time_point FrameClock::NextFrameAt(Clock::time_point now, int targetFps) {
    if (targetFps <= 0) return deadline_ = now;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
    deadline_ += period;
    // At 50 fps the period is 20 ms: a stepped deadline 25 ms behind now is dropped.
    if (deadline_ < now - period) deadline_ = now;
    return deadline_;
}

}  // namespace eng
