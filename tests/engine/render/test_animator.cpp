#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "support/Headless.h"

using namespace eng;
using Mode = AnimatorCondition::Mode;

namespace {

// The shop character's set-up: bools pick idle or walk from any state, the
// "action" trigger plays the action clip, which calls back at its end.
class AnimatorTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        GameObject* go = GameObject::Create("Model");
        go->transform()->SetLocalPosition({1, 2, 3});
        anim = go->AddComponent<Animator>();
        anim->AddState("IDLE", AnimationClip::Idle());
        anim->AddState("WALK_AND_RUN", AnimationClip::Walk());
        anim->AddState("ACTION", AnimationClip::Action(0.5f, "EventEndAction"));
        anim->AddTransition({"", "IDLE", {{"idle", Mode::If}}, false, 1, 0.1f});
        anim->AddTransition({"", "WALK_AND_RUN", {{"walk_and_run", Mode::If}}, false, 1, 0.1f});
        anim->AddTransition({"", "ACTION", {{"action", Mode::If}}, false, 1, 0.0f});
        anim->AddTransition({"ACTION", "IDLE", {}, true, 1.0f, 0.1f});
        anim->AddEventHandler("EventEndAction", [this] { ++ends; });
    }
    Animator* anim = nullptr;
    int ends = 0;
};

}  // namespace

TEST_F(AnimatorTest, BoolsAndFloatsPickTheState) {
    EXPECT_EQ(anim->currentState(), "IDLE");  // the first state is the default
    anim->SetBool("walk_and_run", true);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "WALK_AND_RUN");
    EXPECT_TRUE(anim->GetBool("walk_and_run"));
    Frames(10);
    EXPECT_EQ(anim->currentState(), "WALK_AND_RUN");  // no restart while the bool stays set

    anim->SetBool("walk_and_run", false);
    anim->SetBool("idle", true);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "IDLE");

    anim->AddState("RUN", AnimationClip::Walk(0.4f));
    anim->AddTransition({"IDLE", "RUN", {{"move_speed", Mode::Greater, 0.5f}}, false, 1, 0});
    anim->SetBool("idle", false);
    anim->SetFloat("move_speed", 0.4f);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "IDLE");
    anim->SetFloat("move_speed", 0.9f);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "RUN");
    EXPECT_FLOAT_EQ(anim->GetFloat("move_speed"), 0.9f);
    EXPECT_FALSE(anim->GetBool("never_set"));
}

TEST_F(AnimatorTest, TriggerIsUsedOnceAndTheClipEndCallsBackOnce) {
    anim->SetTrigger("action");
    EXPECT_TRUE(anim->IsTriggerSet("action"));
    Frames(1);
    EXPECT_EQ(anim->currentState(), "ACTION");
    EXPECT_FALSE(anim->IsTriggerSet("action"));  // used up

    Frames(25);  // 0.42 s of a 0.5 s clip
    EXPECT_EQ(ends, 0);
    Frames(10);
    EXPECT_EQ(ends, 1);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "IDLE");  // exit time reached
    Frames(60);
    EXPECT_EQ(ends, 1);

    anim->SetTrigger("action");
    anim->ResetTrigger("action");
    Frames(1);
    EXPECT_EQ(anim->currentState(), "IDLE");
}

TEST_F(AnimatorTest, PlayJumpsAndLoopingClipsCallBackEachLoop) {
    int loops = 0;
    AnimationClip dance = AnimationClip::Dance(1, 0.5f);
    dance.endEvent = "Beat";
    anim->AddState("DANCE_1", dance);
    anim->AddEventHandler("Beat", [&] { ++loops; });
    anim->Play("DANCE_1", 0.5f);
    EXPECT_EQ(anim->currentState(), "DANCE_1");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
    Frames(60);  // 1 s from half-way: passes three loop ends
    EXPECT_EQ(loops, 2);
    anim->Play("NO_SUCH_STATE");
    EXPECT_EQ(anim->currentState(), "DANCE_1");
}

TEST_F(AnimatorTest, ClipsMoveTheModelAroundItsRestPose) {
    Transform* t = anim->transform();
    anim->AddState("SIT", AnimationClip::Sit(0.5f));
    anim->Play("SIT");
    Frames(60);
    // Seated: lower than the rest position, and it stays there.
    EXPECT_LT(t->LocalPosition().y, 2.0f - 0.2f);
    EXPECT_NEAR(t->LocalPosition().x, 1.0f, 1e-4f);
    EXPECT_LT(std::fabs(t->LocalRotation().w), 0.999f) << "leaning into the seat, after an upright idle";
    const Vector3 seated = t->LocalPosition();
    Frames(30);
    EXPECT_EQ(t->LocalPosition(), seated);

    anim->Play("IDLE", 0.0f);  // the idle bob starts at rest
    EXPECT_NEAR(t->LocalPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(t->LocalScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(t->LocalRotation().w), 1.0f, 1e-6f) << "upright again";
}

// The animator keeps "nothing fires" from frame to frame; whatever could turn
// that answer must still be seen at once: a state that arrives later, an
// exit time reached with nothing else changed, a trigger set again.
TEST_F(AnimatorTest, TransitionsSeeEveryChangeWhileNothingFires) {
    anim->AddTransition({"IDLE", "SIT", {}, false, 1, 0});  // no such state yet
    Frames(3);
    EXPECT_EQ(anim->currentState(), "IDLE");
    anim->AddState("SIT", AnimationClip::Sit());
    Frames(1);
    EXPECT_EQ(anim->currentState(), "SIT") << "a state added later";
    anim->SetBool("idle", false);  // a value set to what it was changes nothing
    Frames(2);
    EXPECT_EQ(anim->currentState(), "SIT");
    anim->SetTrigger("action");
    Frames(1);
    EXPECT_EQ(anim->currentState(), "ACTION");
    Frames(60);  // the action's exit time leads back to idle, and idle on to the seat
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(anim->currentState(), "SIT");
    anim->SetTrigger("action");
    Frames(1);
    EXPECT_EQ(anim->currentState(), "ACTION") << "a trigger set again after it was used";
}
