#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "support/Headless.h"

using namespace eng;

namespace {

class ParticleTest : public testing_support::HeadlessTest {
protected:
    ParticleSystem* Make(const char* name = "Effect", Transform* parent = nullptr) {
        auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->startLifetime = 10.0f;  // nothing dies unless a test wants it to
        ps->rateOverTime = 0;
        return ps;
    }
};

}  // namespace

TEST_F(ParticleTest, RateAndBurstsEmitTheirCountsEachCycle) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 10;
    ps->duration = 1.0f;
    ps->bursts = {{0.0f, 5}, {0.5f, 3}};
    ps->Play();
    Frames(30);  // half a second of 1/60 s frames
    EXPECT_EQ(ps->particleCount(), 5 + 3 + 5);
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 5 + 3 + 10);
    Frames(60);  // a looping system runs its bursts again in the next cycle
    EXPECT_EQ(ps->particleCount(), 2 * (5 + 3 + 10));
}

TEST_F(ParticleTest, OneShotStopsItselfWhenItsLastParticleDies) {
    ParticleSystem* ps = Make();
    ps->looping = false;
    ps->duration = 0.2f;
    ps->bursts = {{0.0f, 4}};
    ps->startLifetime = 0.5f;
    ps->Play();
    Frames(15);  // past its 0.2 s of emission
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Frames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    // Played again, it starts over (a crush effect plays on every hit).
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Play();  // still emitting: nothing changes
    Frames(14);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Play();  // done emitting, the last pieces still fly: a new burst
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutPauseFreezesClearEmpties) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 60;
    ps->startLifetime = 0.5f;
    ps->Play();
    Frames(15);
    const int n = ps->particleCount();
    EXPECT_EQ(n, 15);

    ps->Pause();
    const Vector3 p0 = ps->particles()[0].position;
    Frames(60);
    EXPECT_EQ(ps->particleCount(), n);  // frozen: no ageing, no emission
    EXPECT_EQ(ps->particles()[0].position, p0);
    EXPECT_TRUE(ps->isPaused());

    ps->Play();  // resumes where it was
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Frames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Frames(10);
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, SimulateFastForwardsAndLeavesThePausedState) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 20;
    ps->gravityModifier = 1;
    ps->startSpeed = 0;
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->isPaused());
    // The first particle has fallen for most of the second: y = -g t^2 / 2.
    const Particle& first = ps->particles()[0];
    EXPECT_GT(first.age, 0.9f);
    EXPECT_NEAR(first.position.y, -9.81f * 0.5f * first.age * first.age, 0.2f);
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Simulate(0.5f, true, false);  // on from where it is
    EXPECT_EQ(ps->particleCount(), 30);
    ps->Simulate(0.5f);  // from the start
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, ChildrenFollowPlayStopAndStartSettings) {
    ParticleSystem* root = Make("Root");
    ParticleSystem* child = Make("Sparks", root->transform());
    ParticleSystem* grandchild = Make("Smoke", child->transform());
    for (ParticleSystem* ps : {root, child, grandchild}) ps->rateOverTime = 30;

    root->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    root->Stop(false);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(root->IsPlaying());  // its children still are
    root->Stop();
    EXPECT_FALSE(grandchild->isPlaying());

    root->SetStartColor(Color(1, 0, 0, 1), true);
    root->ScaleStartSize(2.0f, true);
    child->ScaleStartSize(0.5f);
    EXPECT_EQ(grandchild->startColor.min, Color(1, 0, 0, 1));
    EXPECT_EQ(grandchild->startSize.max, 2.0f);
    EXPECT_EQ(child->startSize.max, 1.0f);

    child->Play(false);
    EXPECT_FALSE(grandchild->isPlaying());
    Frames(2);
    ASSERT_GT(child->particleCount(), 0);
    EXPECT_EQ(child->particles()[0].startColor, Color(1, 0, 0, 1));
}

TEST_F(ParticleTest, PlayOnAwakeStartsOnTheFirstFrameUnlessToldOtherwiseAndCapsHold) {
    auto* a = GameObject::Create("A")->AddComponent<ParticleSystem>();
    auto* b = GameObject::Create("B")->AddComponent<ParticleSystem>();
    b->Stop();  // told before its first frame: stays stopped
    EXPECT_FALSE(a->isPlaying());
    Frames(1);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());

    ParticleSystem* capped = Make();
    capped->maxParticles = 7;
    capped->Emit(20);
    EXPECT_EQ(capped->particleCount(), 7);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    ParticleSystem* world = Make("World");
    ParticleSystem* local = Make("Local");
    world->simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* ps : {world, local}) {
        ps->startSpeed = 0;
        ps->shape = ParticleShape::Point;
        ps->Emit(1);
        ps->transform()->SetPosition({5, 0, 0});
    }
    EXPECT_EQ(world->particles()[0].position, Vector3(0, 0, 0));  // where it was emitted
    EXPECT_EQ(local->particles()[0].position, Vector3(0, 0, 0));  // relative: moves with the emitter
}
