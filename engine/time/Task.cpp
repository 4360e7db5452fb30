/*
 * Decides when a suspended frame task may go on, and resumes it. The wait functions record the
 * current frame with a target time or condition; co_await moves that record into the awaiting
 * coroutine's promise, where Tick polls it through Ready. A finished sub-task passes control
 * straight to its parent within the same resume.
 */
#include "engine/time/Task.h"

#include "engine/core/Faults.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
// Frame clocks are sums of float steps; a wait that lands within a microsecond
// of its mark counts as reached, so 6 frames of 1/60 s are a 0.1 s wait.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// The frame test makes even Wait(0) last until a later frame, and keeps condition from being
// called in the frame the wait began.
bool TaskWait::Ready() const {
    switch (kind) {
        case Kind::None: return true;
        case Kind::ScaledTime: return Time::FrameCount() > frame && Time::TimeExact() + kTimeSlack >= until;
        case Kind::RealTime: return Time::FrameCount() > frame && Time::UnscaledTimeExact() + kTimeSlack >= until;
        case Kind::NextFrame: return Time::FrameCount() > frame;
        case Kind::Until: return Time::FrameCount() > frame && (!condition || condition());
    }
    return true;
}

void Task::promise_type::unhandled_exception() { Faults::ReportCurrent("a frame task or delayed call"); }

bool Task::Tick(Handle top) {
    if (!top || top.done()) return true;
    // A finished child stays linked until its parent awaits another task, so the descent must stop
    // at done().
    Handle h = top;
    while (h.promise().child && !h.promise().child.done()) h = h.promise().child;
    if (h.promise().wait.Ready()) {
        // Cleared before resuming, because the resumed code may store its next wait in this same
        // promise.
        h.promise().wait = {};
        h.resume();
    }
    return top.done();
}

WaitAwaiter Wait(float seconds) {
    TaskWait w;
    w.kind = TaskWait::Kind::ScaledTime;
    w.until = Time::TimeExact() + seconds;
    w.frame = Time::FrameCount();
    return {std::move(w)};
}

WaitAwaiter WaitRealtime(float seconds) {
    TaskWait w;
    w.kind = TaskWait::Kind::RealTime;
    w.until = Time::UnscaledTimeExact() + seconds;
    w.frame = Time::FrameCount();
    return {std::move(w)};
}

WaitAwaiter NextFrame() {
    TaskWait w;
    w.kind = TaskWait::Kind::NextFrame;
    w.frame = Time::FrameCount();
    return {std::move(w)};
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    TaskWait w;
    w.kind = TaskWait::Kind::Until;
    w.frame = Time::FrameCount();
    w.condition = std::move(condition);
    return {std::move(w)};
}

}  // namespace eng
