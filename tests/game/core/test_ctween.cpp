/*
 * Checks the easing formulas, the parameter cleaning and launching of cTween, and the two
 * component tweens, TweenColor and TweenPosition. The easing, argument and log tests call static
 * functions directly, while the launch and component tests run inside the headless world. cTween
 * keeps its list of launched tweens and its log level in static members, so tests that touch them
 * put them back. The component tweens are driven by stepping frames until the scene clock reaches
 * a chosen time; their expected values then follow from start time, delay and duration.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>

#include "engine/scene/Colored.h"
#include "engine/scene/World.h"
#include "game/core/TweenColor.h"
#include "game/core/TweenPosition.h"
#include "game/core/cTween.h"
#include "support/Headless.h"

using namespace eng;
using game::cTween;
using game::ParamTable;
using game::TweenColor;
using game::TweenPosition;
using testing_support::HeadlessTest;

namespace {

// The smallest Colored component, so that TweenColor has something to write to. The public field
// lets a test set a known starting colour and read the result directly.
class Swatch : public Component, public Colored {
public:
    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
    Color color = Color::White();
};

// ------------------------------------------------------------------- easing

TEST(cTweenEaseTest, SpecialValues) {
    EXPECT_FLOAT_EQ(cTween::easeOutBounce(0, 1, 1), 1.0f);
    // At 0.5 the curve is on its second arc: 0.5 - 1.5 / 2.75 is about -0.04545, its square times
    // 7.5625 is 0.015625, and adding 0.75 gives the 0.765625 of the next check.
    EXPECT_NEAR(cTween::easeOutBounce(0, 1, 0.5f), 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f, 1e-6f);
    EXPECT_NEAR(cTween::easeOutBounce(0, 1, 0.5f), 0.765625f, 1e-6f);
    // From 350 to 10 the short way is 20 degrees upward, so halfway is 350 + 10. The result is not
    // wrapped back to 0, which matters to callers that compare angles.
    EXPECT_FLOAT_EQ(cTween::clerp(350, 10, 0.5f), 360.0f);  // the short way through 360
    // The same 20 degrees downward: 10 - 10 = 0.
    EXPECT_FLOAT_EQ(cTween::clerp(10, 350, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(cTween::clerp(0, 90, 0.5f), 45.0f);
    EXPECT_FLOAT_EQ(cTween::linear(0, 10, 1.5f), 10.0f);      // clamped
    // The square of 1.5 is 2.25, so the value runs on past the end to 22.5. A caller of this curve
    // has to limit t itself.
    EXPECT_FLOAT_EQ(cTween::easeInQuad(0, 10, 1.5f), 22.5f);  // not clamped
    EXPECT_FLOAT_EQ(cTween::spring(0, 10, 1.5f), 10.0f);      // clamped
    // The overshoot of each back curve: t^2 ((k + 1) t - k) at t = 0.5.
    EXPECT_NEAR(cTween::easeInBack(0, 1, 0.5f), 0.25f * (2.70158f * 0.5f - 1.70158f), 1e-6f);
    // With k = 5.00158 the curve is about 0.5 below its start at half time, half of the whole
    // distance.
    EXPECT_NEAR(cTween::easeInBackPowerfull(0, 1, 0.5f), 0.25f * (6.00158f * 0.5f - 5.00158f), 1e-6f);
    // With k = 1.00158 the two terms nearly cancel at 0.5, leaving only about -0.0002.
    EXPECT_NEAR(cTween::easeInBackFeeble(0, 1, 0.5f), 0.25f * (2.00158f * 0.5f - 1.00158f), 1e-6f);
    // The out curve is the in curve mirrored through the middle, so at 0.5 it overshoots the end
    // by as much as the other undershoots the start: about 1.5.
    EXPECT_NEAR(cTween::easeOutBackPowerfull(0, 1, 0.5f), 1 - cTween::easeInBackPowerfull(0, 1, 0.5f), 1e-6f);
    // Expo never quite reaches its ends, as its formula says.
    EXPECT_FLOAT_EQ(cTween::easeInExpo(0, 1, 0), std::pow(2.0f, -10.0f));
    // The expected value holds only amplitude and decay, 2 * 2^(-10 * 0.075), about 1.19, so the
    // oscillating factor has to be at its peak of 1 for this t.
    EXPECT_FLOAT_EQ(cTween::punch(2, 0.075f), 2 * std::pow(2.0f, -0.75f));
    EXPECT_EQ(cTween::punch(2, 0), 0.0f);
    // An exact comparison: at t = 1 the decay alone would still allow 2 * 2^-10, about 0.002, so
    // the end has to be a true zero.
    EXPECT_EQ(cTween::punch(2, 1), 0.0f);
}

TEST(cTweenEaseTest, EveryCurveRunsFromStartToEndForAnyDistance) {
    using Fn = float (*)(float, float, float);
    // Start 2 and end 6 are chosen so that mistakes show: a curve that took the end for a distance
    // would finish at 8, and one that ignored the start would begin at 0.
    struct Case {
        const char* name;
        Fn fn;
        float mid;  // value at t = 0.5 for start 2, end 6
    };
    // Each mid value is start plus distance times the curve at 0.5: easeInQuad gives 2 + 4 * 0.25
    // = 3, easeOutCubic 6 - 4 * 0.125 = 5.5. The in-out curves cross the middle, 4. clerp acts
    // like linear here because a distance of 4 needs no wrapping. The expo curves are left out
    // since they miss their ends.
    const Case cases[] = {
        {"easeInQuad", cTween::easeInQuad, 3.0f},        {"easeOutQuad", cTween::easeOutQuad, 5.0f},
        {"easeInOutQuad", cTween::easeInOutQuad, 4.0f},  {"easeInCubic", cTween::easeInCubic, 2.5f},
        {"easeOutCubic", cTween::easeOutCubic, 5.5f},    {"easeInOutCubic", cTween::easeInOutCubic, 4.0f},
        {"easeInQuart", cTween::easeInQuart, 2.25f},     {"easeOutQuart", cTween::easeOutQuart, 5.75f},
        {"easeInOutQuart", cTween::easeInOutQuart, 4.0f}, {"easeInQuint", cTween::easeInQuint, 2.125f},
        {"easeOutQuint", cTween::easeOutQuint, 5.875f},  {"easeInOutQuint", cTween::easeInOutQuint, 4.0f},
        {"easeInSine", cTween::easeInSine, 6 - 4 * std::cos(0.25f * 3.14159265f)},
        {"easeOutSine", cTween::easeOutSine, 2 + 4 * std::sin(0.25f * 3.14159265f)},
        {"easeInOutSine", cTween::easeInOutSine, 4.0f},
        {"easeInCirc", cTween::easeInCirc, 2 - 4 * (std::sqrt(0.75f) - 1)},
        {"easeOutCirc", cTween::easeOutCirc, 2 + 4 * std::sqrt(0.75f)},
        {"easeInOutCirc", cTween::easeInOutCirc, 4.0f},
        {"easeInBounce", cTween::easeInBounce, 2 + 4 * (1 - 0.765625f)},
        {"easeOutBounce", cTween::easeOutBounce, 2 + 4 * 0.765625f},
        {"easeInOutBounce", cTween::easeInOutBounce, 4.0f},
        {"easeInBack", cTween::easeInBack, 2 + 4 * 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {"easeOutBack", cTween::easeOutBack, 2 + 4 * (0.25f * (-2.70158f * 0.5f + 1.70158f) + 1)},
        {"easeInOutBack", cTween::easeInOutBack, 4.0f},
        {"easeInElastic", cTween::easeInElastic, 2 - 4 * std::pow(2.0f, -5.0f) * std::sin((-0.575f) * 2 * 3.14159265f / 0.3f)},
        {"easeOutElastic", cTween::easeOutElastic, 6 + 4 * std::pow(2.0f, -5.0f) * std::sin(0.425f * 2 * 3.14159265f / 0.3f)},
        {"easeInOutElastic", cTween::easeInOutElastic, 4.0f},
        {"spring", cTween::spring, 2 + 4 * (std::sin(0.5f * 3.14159265f * (0.2f + 2.5f * 0.125f)) * std::pow(0.5f, 2.2f) + 0.5f) * 1.6f},
        {"linear", cTween::linear, 4.0f},
        {"clerp", cTween::clerp, 4.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.fn(2, 6, 0), 2.0f, 1e-5f) << c.name;
        EXPECT_NEAR(c.fn(2, 6, 1), 6.0f, 1e-5f) << c.name;
        // The tolerance is wider than at the ends because several mid values go through sin, cos
        // and pow in single precision.
        EXPECT_NEAR(c.fn(2, 6, 0.5f), c.mid, 1e-4f) << c.name;
    }
    // Expo's ends are 2^-10 of the distance short.
    EXPECT_NEAR(cTween::easeInExpo(2, 6, 0), 2 + 4 * std::pow(2.0f, -10.0f), 1e-6f);
    EXPECT_NEAR(cTween::easeOutExpo(2, 6, 1), 6 - 4 * std::pow(2.0f, -10.0f), 1e-6f);
    // Each half of the in-out curve covers half the distance, so the gap at either end is 2 *
    // 2^-10, about 0.002, instead of the 0.004 of the one-sided curves.
    EXPECT_NEAR(cTween::easeInOutExpo(2, 6, 0), 2 + 2 * std::pow(2.0f, -10.0f), 1e-6f);
    EXPECT_NEAR(cTween::easeInOutExpo(2, 6, 0.5f), 4.0f, 1e-6f);
    EXPECT_NEAR(cTween::easeInOutExpo(2, 6, 1), 6 - 2 * std::pow(2.0f, -10.0f), 1e-6f);
}

// ------------------------------------------------------------- parameters

TEST(cTweenArgsTest, CleanArgsTurnsNumbersIntoFloatsAndLowerCasesKeys) {
    // The entries differ in stored type on purpose: int, double, string, vector, 64-bit integer
    // and enum. Only the first two are expected to change.
    ParamTable args{{"Time", 2},          {"DELAY", 0.5},     {"easeType", std::string("linear")},
                    {"position", Vector3{1, 2, 3}}, {"big", 7LL}, {"Type", cTween::TYPE::SCALE}};
    ParamTable clean = cTween::CleanArgs(args);
    // The caller's table keeps its keys but holds floats now.
    EXPECT_EQ(std::any_cast<float>(args.at("Time")), 2.0f);
    // any_cast throws when the stored type differs, so each of these lines checks the type as well
    // as the number.
    EXPECT_EQ(std::any_cast<float>(args.at("DELAY")), 0.5f);
    EXPECT_EQ(clean.size(), 6u);
    EXPECT_EQ(std::any_cast<float>(clean.at("time")), 2.0f);
    EXPECT_EQ(std::any_cast<float>(clean.at("delay")), 0.5f);
    EXPECT_EQ(std::any_cast<std::string>(clean.at("easetype")), "linear");
    EXPECT_EQ(std::any_cast<Vector3>(clean.at("position")), (Vector3{1, 2, 3}));
    EXPECT_EQ(std::any_cast<long long>(clean.at("big")), 7LL);  // only 32-bit integers become floats
    // The enum keeps its own type. Launch therefore has to accept a TYPE as well as a number.
    EXPECT_EQ(std::any_cast<cTween::TYPE>(clean.at("type")), cTween::TYPE::SCALE);

    // Keys that meet after lower-casing: one entry, the first kept, nothing thrown.
    ParamTable clash{{"Delay", 1}, {"delay", 2}};
    // "Delay" comes before "delay" both as written and in character order, so its value, 1, is the
    // one that survives.
    ParamTable once = cTween::CleanArgs(clash);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_EQ(std::any_cast<float>(once.at("delay")), 1.0f);
}

// Empties the static launch list on both sides of each test, because entries left by one test
// would shift the indices the next one reads.
class cTweenLaunchTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        cTween::mTweensList.clear();
    }
    void TearDown() override {
        cTween::mTweensList.clear();
        HeadlessTest::TearDown();
    }
};

TEST_F(cTweenLaunchTest, LaunchRegistersTheObjectAndReadsTypeAndDelay) {
    GameObject* go = GameObject::Create("target");
    ParamTable p{{"type", 2}, {"Delay", 3}};
    // MoveFrom both cleans and launches: the int 2 and the mixed-case "Delay" are accepted as
    // given.
    cTween::MoveFrom(go, p);
    ASSERT_EQ(cTween::mTweensList.size(), 1u);
    cTween* first = go->GetComponent<cTween>();
    EXPECT_EQ(cTween::mTweensList[0].obj.Get(), go);
    EXPECT_EQ(cTween::mTweensList[0].tween.Get(), first);
    EXPECT_EQ(first->mDelayTime, 3.0f);
    EXPECT_EQ(first->mAniTime, 0.0f);
    EXPECT_EQ(first->mPlayMode, cTween::PLAY_MODE::PLAY);

    // A second launch adds a component but launches (and records) the first one.
    first->mAniTime = 4;
    // mAniTime was set to 4 just above so that the reset to 0 can be seen. This call gives the
    // type as a float, and 4 is still a valid one.
    cTween::Launch(go, {{"type", 4.0f}});
    EXPECT_EQ(go->GetComponents<cTween>().size(), 2u);
    EXPECT_EQ(cTween::mTweensList[1].tween.Get(), first);
    EXPECT_EQ(first->mAniTime, 0.0f);
    EXPECT_EQ(first->mDelayTime, 0.0f);  // no delay given
    EXPECT_EQ(go->GetComponents<cTween>()[1]->mDelayTime, 0.0f);

    // MoveTo cleans the table and launches nothing.
    ParamTable q{{"TIME", 1}};
    cTween::MoveTo(go, q);
    // The int has become a float, which shows that the cleaning ran, while the unchanged list size
    // shows that nothing was launched.
    EXPECT_EQ(std::any_cast<float>(q.at("TIME")), 1.0f);
    EXPECT_EQ(cTween::mTweensList.size(), 2u);

    // The list keeps weak handles: a destroyed object leaves empty entries.
    world().DestroyImmediate(go);
    EXPECT_FALSE(cTween::mTweensList[0].obj);
    EXPECT_FALSE(cTween::mTweensList[0].tween);
}

TEST_F(cTweenLaunchTest, AnInvalidTypeChangesNothing) {
    cTween* t = GameObject::Create("t")->AddComponent<cTween>();
    // One above the highest accepted number, one below the lowest, no type at all, and a type of
    // the wrong kind.
    const ParamTable refused[] = {{{"type", 5}}, {{"type", -1.0f}}, {{"delay", 2.0f}}, {{"type", std::string("pos")}}};
    for (const ParamTable& p : refused) {
        // Non-zero marks, so that a launch which reset the fields before refusing the type would
        // be noticed.
        t->mAniTime = 7;
        t->mDelayTime = 9;
        t->Launch(p);
        EXPECT_EQ(t->mAniTime, 7.0f);
        EXPECT_EQ(t->mDelayTime, 9.0f);
        EXPECT_TRUE(t->mAniParam.empty());
    }
    // The type may also be the enum itself. This launch is accepted, so the marks left by the loop
    // are cleared.
    t->Launch({{"type", cTween::TYPE::VALUE}, {"delay", std::any{}}});
    EXPECT_EQ(t->mAniTime, 0.0f);
    EXPECT_EQ(t->mDelayTime, 0.0f);  // a key that holds no value reads as 0
}

TEST(cTweenLogTest, IsShowLogPassesVerboseOrTheSameLevel) {
    // The level is static and shared by the whole program. The checks below are EXPECTs, which
    // carry on after a failure, so the restoring line is still reached.
    const auto saved = cTween::SHOW_LOG;
    cTween::SHOW_LOG = cTween::SHOW_LOG_TYPE::VERVOSE;
    EXPECT_TRUE(cTween::IsShowLog(cTween::SHOW_LOG_TYPE::ERROR));
    cTween::SHOW_LOG = cTween::SHOW_LOG_TYPE::WARNING;
    EXPECT_TRUE(cTween::IsShowLog(cTween::SHOW_LOG_TYPE::WARNING));
    // Levels are matched for equality, not ranked: WARNING does not let ERROR through.
    EXPECT_FALSE(cTween::IsShowLog(cTween::SHOW_LOG_TYPE::ERROR));
    cTween::SHOW_LOG = cTween::SHOW_LOG_TYPE::NONE;
    EXPECT_FALSE(cTween::IsShowLog(cTween::SHOW_LOG_TYPE::WARNING));
    cTween::SHOW_LOG = saved;
    // Pins the numeric values: an enumerator inserted ahead of one of these would shift it and
    // fail here.
    EXPECT_EQ(static_cast<int>(cTween::EASE_TYPE::linear), 21);
    EXPECT_EQ(static_cast<int>(cTween::EASE_TYPE::easeInBack), 26);
    EXPECT_EQ(static_cast<int>(cTween::EASE_TYPE::easeInBackFeeble), 36);
}

// ------------------------------------------------------ component tweens

class ComponentTweenTest : public HeadlessTest {
protected:
    // Quarter-second frames: the scene clock lands exactly on the times below.
    void Until(float sceneTime) {
        while (Time::TimeSinceLevelLoad() + 1e-4f < sceneTime) world().Frame(0.25f);
    }
};

// Play is called at 5 with a delay of 1 and a length of 2, so the colour moves from 6 to 8 and is
// halfway at 7.
TEST_F(ComponentTweenTest, ColourFollowsTheSceneClockAfterItsDelay) {
    GameObject* go = GameObject::Create("fade");
    Swatch* sprite = go->AddComponent<Swatch>();
    sprite->color = Color::Black();
    auto* tc = go->AddComponent<TweenColor>();
    tc->m_target = sprite;
    Until(5);
    const Color from{1, 0, 0, 1}, to{0, 0, 1, 0};
    tc->Play(from, to, 2, 1);
    // startTime is the moment of the call and does not include the delay.
    EXPECT_EQ(tc->startTime, 5.0f);
    Until(5.75f);
    EXPECT_EQ(sprite->color, Color::Black());  // waiting out the delay
    Until(6);
    EXPECT_EQ(sprite->color, from);
    Until(7);
    EXPECT_EQ(sprite->color, (Color{0.5f, 0, 0.5f, 0.5f}));
    Until(8);
    EXPECT_EQ(sprite->color, to);
    // Reaching the end value does not stop the tween; the first update past its length does, at
    // 8.25.
    EXPECT_EQ(tc->m_PlayState, TweenColor::State::Play);
    Until(8.25f);
    EXPECT_EQ(sprite->color, to);
    EXPECT_EQ(tc->m_PlayState, TweenColor::State::Stop);
}

// Eight units in two seconds is 4 per second, so x is 2 at 0.5. The second spent paused still
// counts, and at 1.75 x is 4 * 1.75 = 7.
TEST_F(ComponentTweenTest, PauseHoldsTheValueButNotTheClock) {
    GameObject* go = GameObject::Create("slide");
    auto* tp = go->AddComponent<TweenPosition>();
    tp->Play({0, 0, 0}, {8, 0, 0}, 2, 0);
    Until(0.5f);
    EXPECT_EQ(go->transform()->LocalPosition().x, 2.0f);
    tp->Pause();
    tp->Pause();  // pausing twice stays paused
    Until(1.5f);
    EXPECT_EQ(go->transform()->LocalPosition().x, 2.0f);
    tp->Resume();
    Until(1.75f);
    EXPECT_EQ(go->transform()->LocalPosition().x, 7.0f);  // where the clock says, not 2.25
    tp->Resume();  // not paused: nothing changes
    EXPECT_EQ(tp->m_PlayState, TweenPosition::State::Play);
    Until(2.25f);
    EXPECT_EQ(go->transform()->LocalPosition().x, 8.0f);
    EXPECT_EQ(tp->m_PlayState, TweenPosition::State::Stop);
}

TEST_F(ComponentTweenTest, PlayEnablesTheColourTweenOnlyAndPlayOnAwakeStartsBeforeTheFirstFrame) {
    GameObject* a = GameObject::Create("a");
    Swatch* sprite = a->AddComponent<Swatch>();
    auto* tc = a->AddComponent<TweenColor>();
    tc->m_target = sprite;
    tc->m_StartColor = Color::Black();
    tc->m_EndColor = Color::White();
    // Switched off first, so that the check after Play shows Play itself switching it on.
    tc->SetEnabled(false);
    tc->Play();
    EXPECT_TRUE(tc->enabled());

    GameObject* b = GameObject::Create("b");
    auto* tp = b->AddComponent<TweenPosition>();
    tp->m_EndPosition = {4, 0, 0};
    tp->m_PlayOnAwake = true;
    tp->SetEnabled(false);
    // The position tween's Play leaves the enabled flag alone, so a caller has to enable the
    // component itself.
    tp->Play();
    EXPECT_FALSE(tp->enabled());
    Until(0.5f);
    EXPECT_EQ(b->transform()->LocalPosition().x, 0.0f);  // switched off: no updates

    GameObject* c = GameObject::Create("c");
    auto* awake = c->AddComponent<TweenPosition>();
    awake->m_EndPosition = {4, 0, 0};
    awake->m_TweenTime = 1;
    // Set after AddComponent and still honoured, so the flag is read when the first frame comes,
    // not while the component is being added.
    awake->m_PlayOnAwake = true;
    Until(1);
    EXPECT_EQ(awake->startTime, 0.75f);  // started before its first frame, at 0.75
    // At 1 a quarter of the one-second tween has passed: 4 * 0.25 = 1.
    EXPECT_EQ(c->transform()->LocalPosition().x, 1.0f);

    // A tween of no length lands on its end value instead of dividing by zero.
    auto* instant = GameObject::Create("d")->AddComponent<TweenColor>();
    Swatch* s2 = instant->gameObject()->AddComponent<Swatch>();
    instant->m_target = s2;
    instant->Play({1, 1, 1, 1}, {0, 0, 0, 0}, 0, 0);
    // A single frame gives both the end value and Stop, because the elapsed 0.25 is already past a
    // length of 0.
    Until(1.25f);
    EXPECT_EQ(s2->color, (Color{0, 0, 0, 0}));
    EXPECT_EQ(instant->m_PlayState, TweenColor::State::Stop);
}

}  // namespace
