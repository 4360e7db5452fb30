#include <gtest/gtest.h>

#include <vector>

#include "engine/app/FrameClock.h"
#include "engine/app/WindowBackend.h"
#include "engine/scene/GameObject.h"
#include "support/Headless.h"

using namespace eng;
using namespace std::chrono_literals;

namespace {
class Listener : public Behaviour {
public:
    std::vector<std::string> heard;
    void OnApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "blur"); }
};
}  // namespace

TEST(FrameClock, MeasuresFramesPacesToTheTargetAndSkipsTheTimeAway) {
    const auto t0 = FrameClock::Clock::time_point{} + 100s;
    FrameClock clock(t0);
    EXPECT_NEAR(clock.Tick(t0 + 16ms), 0.016f, 1e-6f);
    EXPECT_NEAR(clock.Tick(t0 + 50ms), 0.034f, 1e-6f);

    // 60 frames a second: deadlines a period apart, even when a frame ends early.
    FrameClock pace(t0);
    const auto d1 = pace.NextFrameAt(t0 + 2ms, 60);
    const auto d2 = pace.NextFrameAt(t0 + 20ms, 60);
    EXPECT_NEAR(std::chrono::duration<double>(d1 - t0).count(), 1.0 / 60, 1e-6);
    EXPECT_NEAR(std::chrono::duration<double>(d2 - t0).count(), 2.0 / 60, 1e-6);
    // After a long hitch it does not rush to catch up.
    EXPECT_EQ(pace.NextFrameAt(t0 + 2s, 60), t0 + 2s);
    EXPECT_EQ(pace.NextFrameAt(t0 + 3s, 0), t0 + 3s);  // no target: at once

    // Ten minutes in the background: the first frame back is a normal one.
    clock.Resume(t0 + 600s);
    EXPECT_NEAR(clock.Tick(t0 + 600s + 16ms), 0.016f, 1e-6f);
}

using WindowLifecycle = testing_support::HeadlessTest;

TEST_F(WindowLifecycle, PauseAndResumeReachBehavioursOnceEach) {
    auto* l = GameObject::Create("L")->AddComponent<Listener>();
    Frames(1);
    app->HandleWindowEvent(WindowEvent::Paused);
    app->HandleWindowEvent(WindowEvent::Paused);  // minimised, then sent to the background
    EXPECT_TRUE(app->paused());
    app->HandleWindowEvent(WindowEvent::Resumed);
    app->HandleWindowEvent(WindowEvent::FocusGained);
    app->HandleWindowEvent(WindowEvent::FocusLost);
    EXPECT_EQ(l->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus", "blur"}));
    EXPECT_FALSE(app->paused());
    app->HandleWindowEvent(WindowEvent::Quit);
    EXPECT_TRUE(app->QuitRequested());
}
