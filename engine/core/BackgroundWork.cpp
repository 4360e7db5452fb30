#include "engine/core/BackgroundWork.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace eng {

struct BackgroundWork::State {
    enum class Stage { Waiting, Running, Done };
    std::mutex mutex;
    std::condition_variable done;
    Stage stage = Stage::Waiting;
    bool byBackground = false;
    std::function<void()> work;
};

namespace {

bool gEnabled = false;

// The one background thread. It lives for the rest of the process once
// started and sleeps while there is nothing to do.
class Worker {
public:
    static Worker& Get() {
        static Worker* w = new Worker();  // never destroyed: the thread may still wait on it
        return *w;
    }
    void Push(std::shared_ptr<BackgroundWork::State> job) {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!started_) {
            started_ = true;
            std::thread([this] { Run(); }).detach();
        }
        wake_.notify_one();
    }

private:
    void Run() {
        for (;;) {
            std::shared_ptr<BackgroundWork::State> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            std::function<void()> work;
            {
                std::lock_guard lock(job->mutex);
                if (job->stage != BackgroundWork::State::Stage::Waiting) continue;  // done or dropped meanwhile
                job->stage = BackgroundWork::State::Stage::Running;
                job->byBackground = true;
                work = std::move(job->work);
            }
            work();
            std::lock_guard lock(job->mutex);
            job->stage = BackgroundWork::State::Stage::Done;
            job->done.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<BackgroundWork::State>> jobs_;
    bool started_ = false;
};

}  // namespace

BackgroundWork::BackgroundWork(std::function<void()> work) : state_(std::make_unique<State>()) {
    state_->work = std::move(work);
}

BackgroundWork::~BackgroundWork() { Cancel(); }

std::shared_ptr<BackgroundWork> BackgroundWork::Queue(std::function<void()> work) {
    auto job = std::make_shared<BackgroundWork>(std::move(work));
    if (gEnabled) {
        // The worker holds the state, not the job: a job dropped by its owner
        // is skipped without keeping the owner's data alive.
        auto shared = std::shared_ptr<State>(job, job->state_.get());
        Worker::Get().Push(std::move(shared));
    }
    return job;
}

void BackgroundWork::SetEnabled(bool on) { gEnabled = on; }
bool BackgroundWork::Enabled() { return gEnabled; }

bool BackgroundWork::Finish() {
    std::function<void()> work;
    {
        std::unique_lock lock(state_->mutex);
        if (state_->stage == State::Stage::Waiting) {
            state_->stage = State::Stage::Running;
            work = std::move(state_->work);
        } else {
            state_->done.wait(lock, [&] { return state_->stage == State::Stage::Done; });
            return state_->byBackground;
        }
    }
    if (work) work();
    std::lock_guard lock(state_->mutex);
    state_->stage = State::Stage::Done;
    state_->done.notify_all();
    return false;
}

void BackgroundWork::Cancel() {
    std::unique_lock lock(state_->mutex);
    if (state_->stage == State::Stage::Waiting) {
        state_->stage = State::Stage::Done;
        state_->work = nullptr;
        return;
    }
    // Running on the worker: its data may not go away under it.
    state_->done.wait(lock, [&] { return state_->stage == State::Stage::Done; });
}

}  // namespace eng
