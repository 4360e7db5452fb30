#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Colored.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "support/Headless.h"

using namespace eng;
using testing_support::HeadlessTest;

namespace {

// A tinted component, as sprites and labels are.
class Swatch : public Component, public Colored {
public:
    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
    Color color = Color::White();
};

class TweenTest : public HeadlessTest {
protected:
    Transform* Make(const char* name = "thing") { return GameObject::Create(name)->transform(); }
};

constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// ------------------------------------------------------------------ timing

TEST_F(TweenTest, EndsInTheFirstFrameWhoseClockReachesDelayPlusDuration) {
    Transform* t = Make();
    int started = 0, completed = 0;
    TweenHandle h = Tween::LocalMove(t, {10, 0, 0}, 0.1f)
                        .SetDelay(0.2f)
                        .OnStart([&] { started++; })
                        .OnComplete([&] { completed++; });
    Frames(11);  // 11/60 s: still waiting out the delay
    EXPECT_EQ(started, 0);
    EXPECT_EQ(t->LocalPosition().x, 0.0f);
    Frames(1);  // 0.2 s: starts, still at the start
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(t->LocalPosition().x, 0.0f, kEps);
    Frames(3);  // halfway
    EXPECT_NEAR(t->LocalPosition().x, 5.0f, kEps);
    Frames(2);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(h.IsActive());
    Frames(1);  // 18 frames = 0.3 s
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->LocalPosition().x, 10.0f);
    EXPECT_FALSE(h.IsActive());
    Frames(5);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::RunningCount(), 0);
}

// Tweens made in Update step in the same frame, after Update and before
// LateUpdate; the step of the frame they are made in counts as 0 seconds.
class Recorder : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    bool made = false;
    void Update() override {
        log->push_back("update");
        if (made) return;
        made = true;
        Tween::DelayedCall(0, [this] { log->push_back("call0"); });
        Tween::DelayedCall(1.0f / 60, [this] { log->push_back("call1"); });
    }
    void LateUpdate() override { log->push_back("late"); }
};

TEST_F(TweenTest, StepsBetweenUpdateAndLateUpdate) {
    std::vector<std::string> log;
    GameObject::Create("r")->AddComponent<Recorder>()->log = &log;
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "call0", "late", "update", "call1", "late"}));
}

// --------------------------------------------------------------------- eases

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= static_cast<int>(Ease::Spring); ++i) {
        const auto e = static_cast<Ease>(i);
        const bool wobble = e == Ease::Shake || e == Ease::Punch;
        EXPECT_NEAR(EaseValue(e, 0), 0.0f, 1e-5f) << "ease " << i;
        EXPECT_NEAR(EaseValue(e, 1), wobble ? 0.0f : 1.0f, 1e-5f) << "ease " << i;
    }
}

TEST(EaseTest, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t, value;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},    {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::OutQuart, 0.5f, 0.9375f},   {Ease::InQuint, 0.5f, 0.03125f},  {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutExpo, 0.1f, 0.5f},      {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f}, {Ease::Shake, 0.25f, 1.0f},
        {Ease::Shake, 0.75f, -1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-4f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);  // pulls back before going
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.15f), 1.0f);
    EXPECT_GT(EaseValue(Ease::Spring, 0.5f), 1.0f);
    float peak = 0, dip = 0;
    for (float t = 0; t <= 1; t += 0.005f) {
        peak = std::max(peak, EaseValue(Ease::Punch, t));
        dip = std::min(dip, EaseValue(Ease::Punch, t));
    }
    EXPECT_GT(peak, 0.8f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_LT(dip, -0.3f);
}

// --------------------------------------------------------------------- loops

TEST_F(TweenTest, LoopsRestartPingPongAndCarryOn) {
    Transform* restart = Make();
    Transform* pingpong = Make();
    Transform* incremental = Make();
    int steps = 0, completions = 0;
    Tween::LocalMoveX(restart, 6, 0.1f).SetLoops(2, LoopType::Restart);
    Tween::LocalMoveX(pingpong, 6, 0.1f)
        .SetLoops(2, LoopType::PingPong)
        .OnStepComplete([&] { steps++; })
        .OnComplete([&] { completions++; });
    Tween::LocalMoveX(incremental, 6, 0.1f).SetLoops(3, LoopType::Incremental);

    Frames(9);  // 0.15 s: halfway through the second loop
    EXPECT_NEAR(restart->LocalPosition().x, 3.0f, kEps);
    EXPECT_NEAR(pingpong->LocalPosition().x, 3.0f, kEps);
    EXPECT_NEAR(incremental->LocalPosition().x, 9.0f, kEps);
    EXPECT_EQ(steps, 1);
    Frames(2);  // 0.183 s: the way back
    EXPECT_NEAR(pingpong->LocalPosition().x, 1.0f, kEps);
    Frames(1);  // 0.2 s
    EXPECT_EQ(restart->LocalPosition().x, 6.0f);
    EXPECT_EQ(pingpong->LocalPosition().x, 0.0f);  // there and back
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 1);
    Frames(6);
    EXPECT_EQ(incremental->LocalPosition().x, 18.0f);
    EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenTest, EachLoopShowsItsEndValueExactly) {
    // A blinker acts on the exact ends of a ping-pong value (1 hides, 0 shows).
    int ones = 0, zeros = 0;
    Tween::Value(0, 1, 1, [&](float v) {
        ones += v == 1.0f;
        zeros += v == 0.0f;
    }).SetLoops(-1, LoopType::PingPong);
    Frames(60 * 4 + 1);
    EXPECT_EQ(ones, 2);
    EXPECT_EQ(zeros, 2);
    // Restart loops show the end before they jump back.
    Transform* t = Make();
    std::vector<float> xs;
    Tween::LocalMoveX(t, 1, 0.05f).SetLoops(2).OnUpdate([&] { xs.push_back(t->LocalPosition().x); });
    Frames(6);
    EXPECT_EQ(xs.size(), 6u);
    EXPECT_EQ(xs[2], 1.0f);
    EXPECT_NEAR(xs[3], 1.0f / 3, kEps);
    EXPECT_EQ(xs[5], 1.0f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndRepeatingCallsKeepTheirPace) {
    Transform* t = Make();
    int calls = 0;
    TweenHandle bob = Tween::LocalMoveY(t, 1, 0.1f).SetLoops(-1, LoopType::PingPong);
    TweenHandle repeat = Tween::DelayedCall(0.1f, [&] { calls++; }).SetLoops(-1);
    Frames(600);
    EXPECT_TRUE(bob.IsActive());
    EXPECT_EQ(bob.CompletedLoops(), 100);
    EXPECT_EQ(calls, 100);
    // One long hitch (clamped to 1/3 s of game time) owes three calls at once.
    world().Frame(0.5f);
    EXPECT_EQ(calls, 103);
    bob.Kill(true);  // ends the loop it is in
    EXPECT_FALSE(bob.IsActive());
    repeat.Kill();
    Frames(30);
    EXPECT_EQ(calls, 103);
    EXPECT_EQ(Tween::RunningCount(), 0);
}

// ---------------------------------------------------------------- callbacks

TEST_F(TweenTest, CallbacksRunInOrderAndKillDecidesTheEnd) {
    std::vector<std::string> log;
    Transform* t = Make();
    Tween::LocalMoveX(t, 1, 2.0f / 60)
        .SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); });
    Frames(4);
    // Made between frames, the tween is halfway through its first loop in the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "step", "update", "update", "step",
                                              "complete"}));

    // Kill: no end callbacks; Kill(true): the end value and the end callbacks at once.
    Transform* a = Make();
    Transform* b = Make();
    int endA = 0, endB = 0;
    TweenHandle ha = Tween::LocalMoveX(a, 4, 1).SetDelay(1).OnComplete([&] { endA++; });
    TweenHandle hb = Tween::LocalMoveX(b, 4, 1).SetDelay(1).OnComplete([&] { endB++; });
    Frames(1);
    ha.Kill();
    hb.Kill(true);
    Frames(200);
    EXPECT_EQ(endA, 0);
    EXPECT_EQ(a->LocalPosition().x, 0.0f);
    EXPECT_EQ(endB, 1);
    EXPECT_EQ(b->LocalPosition().x, 4.0f);
}

TEST_F(TweenTest, TweensMadeInsideTheStepWaitForTheNextFrame) {
    // A zero-length tween that restarts itself from its end callback must not
    // spin inside one frame: each restart waits for the next step.
    Transform* t = Make();
    int ends = 0;
    std::function<void()> again = [&] {
        ends++;
        Tween::LocalMoveX(t, static_cast<float>(ends), 0).OnComplete(again);
    };
    Tween::LocalMoveX(t, 0, 0).OnComplete(again);
    Frames(5);
    EXPECT_EQ(ends, 5);
    EXPECT_EQ(t->LocalPosition().x, 4.0f);
    Tween::KillAll();
    EXPECT_EQ(Tween::RunningCount(), 0);
}

// ----------------------------------------------------------------- targets

TEST_F(TweenTest, KillByTargetEndsOnlyThatObjectsTweens) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    float valueA = -1;
    int callsA = 0;
    Tween::LocalMove(a, {1, 1, 1}, 1);
    Tween::Scale(a, Vector2{2, 2}, 1);
    Tween::Value(a->gameObject(), 0, 1, 1, [&](float v) { valueA = v; });
    Tween::DelayedCall(0.5f, [&] { callsA++; }).SetTarget(a);
    Tween::LocalMove(b, {1, 1, 1}, 1);
    EXPECT_TRUE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b->gameObject()));

    Frames(6);
    const float seen = valueA;
    EXPECT_EQ(Tween::Kill(a), 4);
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b));
    Frames(60);
    EXPECT_EQ(valueA, seen);
    EXPECT_EQ(callsA, 0);
    EXPECT_LT(a->LocalPosition().x, 0.2f);
    EXPECT_EQ(a->LocalScale().z, 1.0f);  // a 2D scale leaves z alone
    ExpectNear(b->LocalPosition(), {1, 1, 1});

    // Kill with complete: every tween of the object lands on its end value.
    Transform* c = Make("c");
    Tween::LocalMove(c, {3, 0, 0}, 1).SetLoops(3, LoopType::PingPong);
    Tween::Scale(c, Vector3{2, 2, 2}, 1).SetDelay(5);
    EXPECT_EQ(Tween::Kill(c, true), 2);
    ExpectNear(c->LocalPosition(), {3, 0, 0});  // an odd number of ping-pong plays ends at the far end
    ExpectNear(c->LocalScale(), {2, 2, 2});
}

TEST_F(TweenTest, DestroyedTargetsEndTheirTweensSilently) {
    Transform* t = Make();
    GameObject* owner = GameObject::Create("owner");
    Swatch* swatch = owner->AddComponent<Swatch>();
    int calls = 0;
    Tween::LocalMove(t, {5, 0, 0}, 1).OnUpdate([&] { calls++; }).OnComplete([&] { calls += 100; });
    // A value tween tied to a component ends with the component, not just its object.
    Tween::Value(0, 1, 1, [&](float) { calls++; }).SetTarget(swatch);
    Tween::Alpha(swatch, 0, 1).OnComplete([&] { calls += 100; });
    Frames(1);
    calls = 0;

    Destroy(t->gameObject());
    Destroy(swatch);
    // Destroy is pending until the end of the frame: the tweens stop at once.
    EXPECT_EQ(Tween::RunningCount(), 0);
    Frames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Tween::IsTweening(owner));

    // An object destroyed by its own tween's callback: nothing more runs for it.
    Transform* u = Make();
    int after = 0;
    Tween::LocalMoveX(u, 1, 0.5f)
        .OnUpdate([&] {
            if (u && u->LocalPosition().x > 0.3f) {
                world().DestroyImmediate(u->gameObject());
                u = nullptr;
            } else if (!u) {
                after++;
            }
        })
        .OnComplete([&] { after++; });
    Frames(60);
    EXPECT_EQ(u, nullptr);
    EXPECT_EQ(after, 0);
}

// ------------------------------------------------------------ clocks

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    Transform* scaled = Make();
    Transform* real = Make();
    int scaledCalls = 0, realCalls = 0;
    Tween::LocalMoveX(scaled, 1, 0.5f);
    Tween::LocalMoveX(real, 1, 0.5f).SetIgnoreTimeScale();
    Tween::DelayedCall(0.25f, [&] { scaledCalls++; });
    Tween::DelayedCall(0.25f, [&] { realCalls++; }, true);
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(scaled->LocalPosition().x, 0.0f);
    EXPECT_EQ(real->LocalPosition().x, 1.0f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(realCalls, 1);
    Time::SetTimeScale(2);
    Frames(15);  // 0.25 s real is 0.5 s of game time
    EXPECT_EQ(scaled->LocalPosition().x, 1.0f);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenTest, PausedTweensKeepTheirPlace) {
    Transform* t = Make();
    TweenHandle h = Tween::LocalMoveX(t, 1, 0.5f);
    Frames(15);
    h.Pause();
    Frames(60);
    EXPECT_NEAR(t->LocalPosition().x, 0.5f, kEps);
    EXPECT_TRUE(h.IsPaused());
    h.Play();
    Frames(15);
    EXPECT_EQ(t->LocalPosition().x, 1.0f);
}

// ------------------------------------------------------------ values

TEST_F(TweenTest, ColourAndAlphaTweensWorkOnAnyTintedComponent) {
    GameObject* go = GameObject::Create("sprite");
    Swatch* s = go->AddComponent<Swatch>();
    s->color = {1, 0, 0, 1};
    Tween::Tint(go, {0, 0, 1, 1}, 0.5f);
    Frames(15);
    EXPECT_NEAR(s->color.r, 0.5f, kEps);
    EXPECT_NEAR(s->color.b, 0.5f, kEps);
    Frames(15);
    EXPECT_EQ(s->color, (Color{0, 0, 1, 1}));

    // Alpha: from a given start, the colour channels left to others.
    Tween::Alpha(s, 0, 0.5f).From(1.0f).SetEase(Ease::OutQuad);
    s->color = {0.2f, 0.3f, 0.4f, 0.0f};
    Frames(15);
    EXPECT_NEAR(s->color.a, 0.25f, kEps);
    EXPECT_EQ(s->color.r, 0.2f);
    Frames(15);
    EXPECT_EQ(s->color.a, 0.0f);

    // Something that is not a component cannot be followed: refused, nothing runs.
    struct Loose : Colored {
        Color GetColor() const override { return {}; }
        void SetColor(const Color&) override {}
    } loose;
    EXPECT_FALSE(Tween::Tint(&loose, Color::Black(), 1).IsActive());
    EXPECT_FALSE(Tween::Alpha(GameObject::Create("plain"), 0, 1).IsActive());
}

TEST_F(TweenTest, ValueTweensHandTheirNumberAndRelativeEndsAddToTheStart) {
    std::vector<float> seen;
    Tween::Value(500, 620, 0.5f, [&](float v) { seen.push_back(v); });
    Frames(30);
    ASSERT_EQ(seen.size(), 30u);  // made between frames: the first frame already counts
    EXPECT_NEAR(seen.front(), 504.0f, 1e-3f);
    EXPECT_NEAR(seen[14], 560.0f, 1e-3f);
    EXPECT_EQ(seen.back(), 620.0f);

    Transform* t = Make();
    t->SetLocalPosition({0, 4, 0});
    Tween::LocalMoveY(t, -0.5f, 0.2f).SetRelative();
    Tween::LocalMoveX(t, 7, 0.2f);  // another axis tweened at the same time
    Frames(12);
    ExpectNear(t->LocalPosition(), {7, 3.5f, 0});
}

TEST_F(TweenTest, RotationsTakeTheShortWayOrTurnAboutAnAxis) {
    Transform* t = Make();
    t->SetLocalEulerAngles({0, 0, 350});
    Tween::LocalRotate(t, Vector3{0, 0, 10}, 0.5f);
    Frames(15);
    EXPECT_NEAR(std::fmod(t->LocalEulerAngles().z + 360.0f, 360.0f), 0.0f, 0.01f);  // through 0, not 180
    Frames(15);
    EXPECT_NEAR(t->LocalEulerAngles().z, 10.0f, 0.01f);

    // The camera shake: a shake-curve turn about local up, there and back once.
    Transform* cam = Make("camera");
    cam->SetLocalEulerAngles({0, 130, 0});
    const Quaternion rest = cam->LocalRotation();
    bool moved = false;
    Tween::LocalRotateAround(cam, {0, 1, 0}, 0.2f, 0.1f)
        .SetEase(Ease::Shake)
        .SetLoops(2, LoopType::PingPong)
        .OnUpdate([&] { moved = moved || std::fabs(cam->LocalEulerAngles().y - 130.0f) > 0.1f; });
    Frames(12);
    EXPECT_TRUE(moved);
    EXPECT_NEAR(glm::dot(cam->LocalRotation(), rest), 1.0f, 1e-6f);

    // Quaternion tweens follow the shortest arc.
    Transform* q = Make();
    Tween::LocalRotate(q, AngleAxis(90, {0, 1, 0}), 0.5f);
    Frames(15);
    EXPECT_NEAR(q->LocalEulerAngles().y, 45.0f, 0.01f);
}

TEST_F(TweenTest, ShakesAndPunchesStayWithinReachAndComeHome) {
    Transform* button = Make("button");
    button->SetLocalPosition({0, -489.4f, -100});
    Transform* gift = Make("gift");
    Transform* star = Make("star");
    float reach = 0, turn = 0;
    Tween::ShakePosition(button, 0.3f, {10, 10, 0}).SetDelay(0.1f).OnUpdate([&] {
        const Vector3 d = button->LocalPosition() - Vector3{0, -489.4f, -100};
        EXPECT_LE(std::fabs(d.x), 10.0f + kEps);
        EXPECT_EQ(d.z, 0.0f);
        reach = std::max(reach, std::fabs(d.x) + std::fabs(d.y));
    });
    Tween::PunchRotation(gift, {0, 0, 20}, 0.5f).OnUpdate([&] {
        const float z = gift->LocalEulerAngles().z;
        turn = std::max(turn, z > 180 ? 0 : z);
    });
    Tween::PunchScale(star, {0.5f, 0.5f, 0}, 0.5f);
    Frames(30);
    EXPECT_GT(reach, 1.0f);
    EXPECT_GT(turn, 15.0f);
    EXPECT_LE(turn, 20.0f + kEps);
    ExpectNear(button->LocalPosition(), {0, -489.4f, -100});
    EXPECT_NEAR(glm::dot(gift->LocalRotation(), Quaternion(1, 0, 0, 0)), 1.0f, 1e-6f);
    ExpectNear(star->LocalScale(), {1, 1, 1});
}

// ------------------------------------------------------------ handles

TEST_F(TweenTest, StaleHandlesNameNothing) {
    Transform* t = Make();
    TweenHandle done = Tween::LocalMoveX(t, 1, 0.1f);
    Frames(6);
    EXPECT_FALSE(done.IsActive());
    // The slot is reused by the next tween; the old handle must not reach it.
    TweenHandle next = Tween::LocalMoveX(t, 2, 1);
    EXPECT_EQ(next.Index(), done.Index());
    done.Kill();
    done.SetDelay(5).SetLoops(-1);
    EXPECT_TRUE(next.IsActive());
    Frames(60);
    EXPECT_EQ(t->LocalPosition().x, 2.0f);
    EXPECT_FALSE(TweenHandle{}.IsActive());
}

}  // namespace
