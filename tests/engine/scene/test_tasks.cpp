/*
 * Steps coroutines and delayed calls through simulated frames of 1/60 s and checks the frame in
 * which each effect appears. StartCoroutine runs a body up to its first wait, and later frames
 * resume it. Bodies report through pointers to locals of the test, so those locals must outlive
 * the frames that run them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "support/Headless.h"

using namespace eng;
using testing_support::HeadlessTest;

namespace {

class Runner : public Behaviour {};

class TaskTest : public HeadlessTest {
protected:
    Runner* MakeRunner() { return GameObject::Create("runner")->AddComponent<Runner>(); }
};

Task Steps(std::vector<int>* out) {
    out->push_back(1);
    co_await NextFrame();
    out->push_back(2);
    co_await Wait(0.1f);
    out->push_back(3);
}

TEST_F(TaskTest, RunsToTheFirstWaitAtOnceThenByTheClock) {
    Runner* r = MakeRunner();
    std::vector<int> out;
    r->StartCoroutine(Steps(&out));
    EXPECT_EQ(out, (std::vector<int>{1}));
    Frames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    Frames(5);  // 5/60 s < 0.1 s
    EXPECT_EQ(out.size(), 2u);
    // The 0.1 s count from the frame that wrote 2, so 3 arrives in the seventh frame overall.
    Frames(1);  // 6/60 s = 0.1 s
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(world().RunningTaskCount(), 0u);
}

Task Sub(std::vector<int>* out) {
    out->push_back(10);
    co_await NextFrame();
    out->push_back(11);
}

Task Outer(std::vector<int>* out) {
    co_await Sub(out);
    out->push_back(12);
    co_await Sub(out);
    out->push_back(13);
}

TEST_F(TaskTest, AwaitingATaskRunsItAsASubStep) {
    Runner* r = MakeRunner();
    std::vector<int> out;
    r->StartCoroutine(Outer(&out));
    EXPECT_EQ(out, (std::vector<int>{10}));
    // One frame resumes Sub (11), returns to Outer (12) and enters the second Sub up to its wait
    // (10); finishing a sub-task costs no extra frame.
    Frames(1);
    EXPECT_EQ(out, (std::vector<int>{10, 11, 12, 10}));
    Frames(1);
    EXPECT_EQ(out, (std::vector<int>{10, 11, 12, 10, 11, 13}));
}

Task Waits(bool realtime, float seconds, bool* done) {
    if (realtime)
        co_await WaitRealtime(seconds);
    else
        co_await Wait(seconds);
    *done = true;
}

TEST_F(TaskTest, ScaledWaitsStopWithTheTimeScaleRealOnesDoNot) {
    Runner* r = MakeRunner();
    bool scaled = false, real = false;
    r->StartCoroutine(Waits(false, 0.5f, &scaled));
    r->StartCoroutine(Waits(true, 0.5f, &real));
    // No frame has passed yet, so the scaled wait still has its full 0.5 s to run, which is the 30
    // frames below.
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_TRUE(scaled);
}

TEST_F(TaskTest, DisablingOrDestroyingTheOwnerDropsItsTasks) {
    Runner* a = MakeRunner();
    Runner* b = MakeRunner();
    int calls = 0;
    a->Invoke([&] { calls++; }, 0.1f);
    b->Invoke([&] { calls++; }, 0.1f);
    a->SetEnabled(false);
    Destroy(b->gameObject());
    Frames(30);
    EXPECT_EQ(calls, 0);
    a->SetEnabled(true);  // re-enabling does not bring a dropped task back
    Frames(30);
    EXPECT_EQ(calls, 0);
    // An inactive behaviour cannot start one.
    a->SetEnabled(false);
    EXPECT_EQ(a->Invoke([&] { calls++; }, 0.0f), 0u);
}

TEST_F(TaskTest, WaitUntilAndATaskThatStopsItsOwner) {
    Runner* r = MakeRunner();
    bool flag = false;
    int after = 0;
    // State comes in as parameters because a coroutine copies those into its own frame; captures
    // would stay in the closure and dangle if it died first.
    auto body = [](bool* f, int* a, Runner* self) -> Task {
        co_await WaitUntil([f] { return *f; });
        (*a)++;
        self->SetEnabled(false);  // drops this very task; it must not resume again
        co_await NextFrame();
        (*a)++;
    };
    r->StartCoroutine(body(&flag, &after, r));
    Frames(3);
    EXPECT_EQ(after, 0);
    flag = true;
    // Enough frames for a surviving task to pass NextFrame and make this 2.
    Frames(3);
    EXPECT_EQ(after, 1);
}

TEST_F(TaskTest, DelayedCallsOfTheWorldRunOnTheirClock) {
    int fired = 0;
    world().DelayedCall(0.25f, [&] { fired++; });
    // 14/60 s is 0.233 s, short of 0.25 s; two more frames make 0.267 s.
    Frames(14);
    EXPECT_EQ(fired, 0);
    Frames(2);
    EXPECT_EQ(fired, 1);
}

}  // namespace
