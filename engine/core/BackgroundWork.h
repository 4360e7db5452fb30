// Work that may be done ahead of need on one background thread: decoding the
// pictures and sounds a drawing, sounding game will want in its first frames,
// while the main thread opens the window and builds the scenes. Whoever needs
// the result first calls Finish(): work the thread has not reached yet runs
// right there, on the caller's thread, and work it is doing is waited for, so
// the result is never later than doing it on the spot would be.
//
// While the background is off (the default, and always in headless runs) work
// is only ever done by Finish(), on first need, as if it had never been queued.
// The work itself must touch nothing but what it owns (no scene, no GL).
#pragma once

#include <functional>
#include <memory>

namespace eng {

class BackgroundWork {
public:
    // Queues `work` (jobs run one at a time, in the order queued).
    static std::shared_ptr<BackgroundWork> Queue(std::function<void()> work);

    static void SetEnabled(bool on);
    static bool Enabled();

    // Makes sure the work has been done; true when the background did it.
    bool Finish();
    // The owner does not need it any more: work not yet started is dropped.
    void Cancel();

    struct State;
    explicit BackgroundWork(std::function<void()> work);
    ~BackgroundWork();

private:
    std::unique_ptr<State> state_;
};

}  // namespace eng
