#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "game/core/SingletonCustom.h"
#include "game/core/StateBaseClass.h"
#include "support/Headless.h"

using namespace eng;
using game::StateBaseClass;
using game::StateMethod;
using testing_support::HeadlessTest;

namespace {

class Machine : public StateBaseClass {
public:
    std::vector<std::string> log;
    StateMethod seenInInit;
    int inits = 0;
    void Idle() { log.push_back("idle"); }
    void Run() { log.push_back("run"); }
    void EnterRun() {
        inits++;
        seenInInit = GetState();
        log.push_back("enter");
    }
    StateMethod IdleM() { return {this, &Machine::Idle}; }
    StateMethod RunM() { return {this, &Machine::Run}; }
    StateMethod EnterM() { return {this, &Machine::EnterRun}; }
};

class StateTest : public HeadlessTest {
protected:
    Machine* Make() { return GameObject::Create("m")->AddComponent<Machine>(); }
};

// A machine copied by Instantiate runs its states on the copy, also once the
// original is gone (its state used to hold the original's address).
TEST_F(StateTest, ACopiedMachineRunsItsStatesOnItself) {
    Machine* original = Make();
    original->SetState(nullptr, original->RunM(), 0);
    Frames(1);
    ASSERT_EQ(original->log, (std::vector<std::string>{"run"}));
    Machine* copy = Instantiate(original);
    ASSERT_NE(copy, original);
    const StateMethod originals = original->RunM();
    Destroy(original->gameObject());
    // Awake starts the copy's machine over: its state runs from the second frame on.
    Frames(2);
    EXPECT_EQ(copy->log, (std::vector<std::string>{"run", "run"}));
    EXPECT_TRUE(copy->IsState(copy->RunM()));
    EXPECT_FALSE(copy->IsState(originals));
    // A state whose machine is gone is nothing.
    const StateMethod stale = copy->RunM();
    Destroy(copy->gameObject());
    Frames(1);
    EXPECT_FALSE(static_cast<bool>(stale));
    stale();
}

TEST_F(StateTest, PauseMaskAndTimeScale) {
    Machine* effect = Make();
    effect->mPauseLevel = StateBaseClass::EFFECT;
    Machine* character = Make();
    character->mPauseLevel = StateBaseClass::CHARACTER;
    Machine* unscaled = Make();
    unscaled->mIsUnscaledDeltaTime = true;
    Frames(1);

    StateBaseClass::SetPauseFlg(StateBaseClass::EFFECT);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(effect->DELTA_TIME(), 0.0f);
    EXPECT_GT(character->DELTA_TIME(), 0.0f);

    StateBaseClass::SetPauseFlg(StateBaseClass::GAME);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    StateBaseClass::SetPauseFlg(StateBaseClass::EFFECT);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(StateBaseClass::CheckPauseFlg(StateBaseClass::GAME));
    StateBaseClass::SetPauseFlg(StateBaseClass::NONE);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(StateBaseClass::CheckPauseFlg(StateBaseClass::GAME | StateBaseClass::EFFECT));

    StateBaseClass::SetPauseFlg(StateBaseClass::ALL);
    const float before = unscaled->mTotalTime;
    const float frozen = character->mTotalTime;
    Frames(6);
    EXPECT_NEAR(unscaled->mTotalTime - before, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(character->mTotalTime, frozen);
}

TEST_F(StateTest, ZeroDelayRunsTheEntryStepInsideSetState) {
    Machine* m = Make();
    m->SetState(nullptr, m->IdleM(), 0);
    Frames(1);
    m->SetState(m->EnterM(), m->RunM(), 0);
    EXPECT_EQ(m->inits, 1);
    EXPECT_TRUE(m->seenInInit == m->IdleM());  // still the previous state inside the entry step
    EXPECT_TRUE(m->IsState(m->RunM()));
    m->log.clear();
    Frames(2);
    EXPECT_EQ(m->log, (std::vector<std::string>{"run", "run"}));
}

TEST_F(StateTest, DelayThenOneFrameOfEntryThenTheState) {
    Machine* m = Make();
    m->SetState(m->IdleM(), 0, false);
    Frames(1);
    m->log.clear();
    // Quarter-second frames keep the countdown exact.
    world().time().timeScale = 1;
    m->SetState(m->EnterM(), m->RunM(), 0.5f);
    EXPECT_EQ(m->inits, 0);
    EXPECT_FALSE(m->IsState(m->RunM()));
    EXPECT_TRUE(m->IsState(m->IdleM()));  // the previous state answers during the delay
    world().Frame(0.25f);
    world().Frame(0.25f);
    EXPECT_TRUE(m->log.empty());
    world().Frame(0.25f);  // delay spent: the entry step, not the state
    EXPECT_EQ(m->log, (std::vector<std::string>{"enter"}));
    EXPECT_TRUE(m->IsState(m->RunM()));
    world().Frame(0.25f);
    EXPECT_EQ(m->log, (std::vector<std::string>{"enter", "run"}));
}

TEST_F(StateTest, ThirdFormAndResets) {
    Machine* m = Make();
    m->SetState(m->RunM(), 0, false);  // no entry step: the state runs from the next frame
    EXPECT_TRUE(m->IsState(m->RunM()));
    Frames(1);
    EXPECT_EQ(m->log, (std::vector<std::string>{"run"}));
    m->SetState(m->EnterM(), m->RunM(), 0);
    m->SetState(m->IdleM(), 0, true);  // reuses the current entry step
    EXPECT_EQ(m->inits, 2);
    m->ReduceState();
    m->log.clear();
    Frames(2);
    EXPECT_TRUE(m->log.empty());
}

class Solo : public game::SingletonCustom<Solo> {
public:
    int resumes = 0;
    void Resume() override { resumes++; }
};

TEST_F(StateTest, SingletonFindsDuplicatesDestroyThemselves) {
    Solo* first = GameObject::Create("first")->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), first);
    Solo* second = GameObject::Create("second")->AddComponent<Solo>();
    EXPECT_EQ(second->resumes, 1);  // resumed even though it is on its way out
    Ref<GameObject> secondObj(second->gameObject());
    Frames(1);
    EXPECT_FALSE(secondObj);
    EXPECT_EQ(Solo::Instance(), first);
    // Destroying the instance empties the slot; the next read looks again.
    Destroy(first->gameObject());
    Frames(1);
    Solo* third = GameObject::Create("third")->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), third);
}

TEST_F(StateTest, WaitAfterExecRunsOnceUnlessDisabled) {
    Solo* s = GameObject::Create("s")->AddComponent<Solo>();
    int n = 0;
    s->WaitAfterExec(0.5f, [&] { n++; });
    Frames(29);
    EXPECT_EQ(n, 0);
    Frames(2);
    EXPECT_EQ(n, 1);
    Frames(60);
    EXPECT_EQ(n, 1);
    s->WaitAfterExec(0.5f, [&] { n++; });
    s->SetEnabled(false);
    Frames(60);
    EXPECT_EQ(n, 1);
}

}  // namespace
