/*
 * Checks the timed pause, simulate and play actions of a particle controller by running an
 * application for a known number of frames. Each test builds the application first, then makes an
 * object that carries both a particle system and its controller, and reads back the system's state
 * and the action's flags. An action needs a positive TIME and has to be armed; once fired it stays
 * quiet until Reset and a new arming.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ui/ParticleController.h"
#include "support/Headless.h"

using namespace eng;
using game::ParticleController;

namespace {

// Frames of 1/64 s so a one-second delay lands on a frame exactly.
std::unique_ptr<Application> App() {
    AppOptions o = testing_support::QuietOptions();
    o.frameTime = 1.0f / 64.0f;
    return std::make_unique<Application>(o);
}

ParticleController* Make(ParticleSystem** ps) {
    // Nothing wakes until the batch ends, so playOnAwake is already off by then, and a system
    // found playing was started by the test or by the controller.
    World::Current()->BeginAwakeBatch();
    auto* go = GameObject::Create("Sparkle");
    *ps = go->AddComponent<ParticleSystem>();
    (*ps)->playOnAwake = false;
    auto* pc = go->AddComponent<ParticleController>();
    World::Current()->EndAwakeBatch();
    return pc;
}

}  // namespace

TEST(ParticleControllerTest, ActionsWithoutAPositiveTimeNeverFire) {
    auto app = App();
    for (float t : {0.0f, -1.0f}) {
        ParticleSystem* ps = nullptr;
        ParticleController* pc = Make(&ps);
        ps->Play();
        for (auto* a : {&pc->pauseAction, &pc->simulateAction, &pc->playAction}) {
            a->TIME = t;
            a->isActive = true;
        }
        app->RunFrames(200);
        EXPECT_TRUE(ps->isPlaying()) << t;  // never paused nor fast-forwarded
        EXPECT_FALSE(pc->pauseAction.isAction);
        EXPECT_FALSE(pc->simulateAction.isAction);
        EXPECT_FALSE(pc->playAction.isAction);
    }
}

TEST(ParticleControllerTest, ATimedActionFiresOnceASecondAfterArmingUntilReset) {
    auto app = App();
    ParticleSystem* ps = nullptr;
    ParticleController* pc = Make(&ps);
    pc->playAction.TIME = 1;
    app->RunFrames(100);  // not armed yet
    EXPECT_FALSE(ps->isPlaying());

    pc->SetPlayActive(true);
    // 63 frames are 1/64 s short of the delay and the 64th completes it. The 100 frames run before
    // arming must not count.
    app->RunFrames(63);
    EXPECT_FALSE(ps->isPlaying());
    app->RunFrames(1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(pc->playAction.isAction);

    ps->Stop();
    app->RunFrames(200);
    EXPECT_FALSE(ps->isPlaying());  // fired once only

    pc->Reset();
    EXPECT_FALSE(pc->IsPlayActive());
    EXPECT_EQ(pc->playAction.time, 0.0f);
    pc->SetPlayActive(true);
    app->RunFrames(64);
    EXPECT_TRUE(ps->isPlaying());

    // Pause and simulate go the same way.
    pc->pauseAction.TIME = 0.5f;
    pc->SetPauseActive(true);
    app->RunFrames(32);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_EQ(pc->Particle(), ps);
}
