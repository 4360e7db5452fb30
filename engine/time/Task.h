// Frame tasks: C++20 coroutines owned by a behaviour.
//
//   Task Blink() { co_await Wait(0.2f); Show(); co_await NextFrame(); Hide(); }
//   StartCoroutine(Blink());
//
// A task runs at once up to its first wait, then resumes in the frame-task step
// of the frame whose clock has passed the wait. Awaiting another Task runs it as
// a sub-step. Tasks are dropped, never resumed again, when their behaviour is
// disabled or destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

struct TaskWait {
    enum class Kind { None, ScaledTime, RealTime, NextFrame, Until };
    Kind kind = Kind::None;
    double until = 0;         // clock value to reach
    uint64_t frame = 0;       // frame the wait began in
    std::function<bool()> condition;

    bool Ready() const;
};

class Task {
public:
    struct promise_type {
        TaskWait wait;
        std::coroutine_handle<promise_type> child;         // sub-task being awaited
        std::coroutine_handle<promise_type> continuation;  // parent to resume when done

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto c = h.promise().continuation) return c;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // co_await of a Task: run it as a sub-step of the awaiting task.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        Handle child = Release();
        if (parent.promise().child) parent.promise().child.destroy();  // an earlier, finished sub-step
        child.promise().continuation = parent;
        parent.promise().child = child;
        return child;
    }
    void await_resume() noexcept {}

    // Resumes the innermost waiting step when its wait is over. True once done.
    static bool Tick(Handle top);

private:
    Handle handle_;
};

// Awaitables for tasks.
struct WaitAwaiter {
    TaskWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Seconds of scaled game time (stops while the time scale is 0).
WaitAwaiter Wait(float seconds);
// Seconds of real time (ignores the time scale and pauses).
WaitAwaiter WaitRealtime(float seconds);
// Resume in the next frame.
WaitAwaiter NextFrame();
// Resume in the first frame (from the next one on) where the condition holds.
WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace eng
