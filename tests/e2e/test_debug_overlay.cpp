// The debug overlay's keys in a --debug run, headless: F5 puts ten more crushable
// objects on the belt that ride with the stage, F6 a thousand idle behaviours,
// F7 takes both away, and the read-out counts what the engine has; without
// --debug the keys do nothing. F4's ray log keeps the touches' ray casts.
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "game/debug/DebugManager.h"
#include "game/debug/DebugOverlay.h"
#include "game/debug/DebugStress.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/stage/MainScene.h"
#include "game/stage/StageData.h"
#include "game/stage/StageManager.h"
#include "support/GameBoot.h"
#include "support/Headless.h"

using namespace game;

namespace {

// Boots the whole game with or without the debug flag, installs the overlay itself and presses its
// keys through scripted input. Boot has to come first in a test, since it sets the app and overlay
// that the rest reads. Effects are checked from two sides: the figures DebugStress and the overlay
// report, and the engine's own stats, the stage's children and the ray log. The debug flag and the
// stress counts are reached without an instance and can outlast one app, so TearDown clears them.
class DebugOverlayE2E : public testing_support::HeadlessTest {
protected:
    // Can run twice in one test: the old app is dropped before the next is made, so the two never
    // overlap. An overlay pointer kept from an earlier boot is stale afterwards.
    void Boot(bool debug) {
        app.reset();
        eng::AppOptions o = testing_support::QuietOptions();
        o.debug = debug;
        app = std::make_unique<eng::Application>(o);
        DebugManager::SetDebug(debug);
        overlay = DebugOverlay::Install(app->world());
        testing_support::RunGameToTitle(*app);
        if (HasFatalFailure()) return;
    }
    // The stress load goes first, while the app can still run the frame that lets the removal take
    // effect.
    void TearDown() override {
        DebugStress::RemoveAll();
        Frames(1);
        DebugManager::SetDebug(false);
        HeadlessTest::TearDown();
    }
    // Runs two frames so that what the key added or removed shows in the counts read next.
    void Key(eng::KeyCode k) {
        eng::InputScript::TapKey(k);
        Frames(2);
    }
    // Counts by parentage: an extra object is included only if it hangs under the stage, which is
    // what makes it ride along.
    int StageChildren() {
        StageData* s = StageManager::Instance()->StageObj();
        return static_cast<int>(s->gameObject()->GetComponentsInChildren<CrushObject>().size());
    }

    DebugOverlay* overlay = nullptr;
};

}  // namespace

TEST_F(DebugOverlayE2E, StressKeysAddObjectsThatRideTheBeltAndIdleBehavioursAndTheReadOutCountsThem) {
    Boot(true);
    const int row = StageChildren();
    const size_t behaviours = app->Stats().behaviours;
    const size_t colliders = app->Stats().colliders;

    Key(eng::KeyCode::F5);
    Key(eng::KeyCode::F5);
    EXPECT_EQ(DebugStress::Objects(), 2 * DebugOverlay::kStressObjects);
    EXPECT_EQ(StageChildren(), row + 2 * DebugOverlay::kStressObjects);
    Key(eng::KeyCode::F6);
    EXPECT_EQ(DebugStress::Behaviours(), DebugOverlay::kStressBehaviours);
    // A lower bound, because the stress objects bring behaviours of their own on top of the idle
    // ones.
    EXPECT_GE(app->Stats().behaviours, behaviours + DebugOverlay::kStressBehaviours);
    EXPECT_GE(app->Stats().colliders, colliders + 2 * DebugOverlay::kStressObjects);
    EXPECT_NE(overlay->StatsText().find("stress: +20 objects, +1000 behaviours"), std::string::npos)
        << overlay->StatsText();
    // The figure is written with a comma between thousands, so only its leading group is compared:
    // 1234 behaviours are looked for as "behaviours 1,".
    EXPECT_NE(overlay->StatsText().find("behaviours " + std::to_string(app->Stats().behaviours / 1000) + ","),
              std::string::npos)
        << overlay->StatsText();

    // They ride with the stage once the level plays.
    GameManager::Instance()->SetState(GameManager::TITLE);
    Frames(2);
    EXPECT_EQ(DebugStress::Objects(), 0) << "a new stage is built without them";
    Key(eng::KeyCode::F5);
    CrushObject* first = nullptr;
    // A stress object is recognised by its place, 0.95 to either side of the stage's middle. Any
    // match will do.
    for (CrushObject* o : StageManager::Instance()->StageObj()->gameObject()->GetComponentsInChildren<CrushObject>())
        if (std::abs(std::abs(o->transform()->LocalPosition().x) - 0.95f) < 0.01f) first = o;
    ASSERT_NE(first, nullptr);
    const float z0 = first->transform()->Position().z;
    MainScene::Instance()->ClickPlayButton();
    Frames(60);
    EXPECT_GT(first->transform()->Position().z, z0 + 1.0f);

    const size_t withStress = app->Stats().behaviours;
    Key(eng::KeyCode::F7);
    EXPECT_EQ(DebugStress::Objects(), 0);
    EXPECT_EQ(DebugStress::Behaviours(), 0);
    // The idle behaviours and the stress objects' own behaviours are gone.
    EXPECT_EQ(app->Stats().behaviours, withStress - DebugOverlay::kStressBehaviours - DebugOverlay::kStressObjects);
}

TEST_F(DebugOverlayE2E, TheKeysNeedADebugRunAndTheRayLogKeepsTheTouchesRays) {
    Boot(false);
    Key(eng::KeyCode::F3);
    Key(eng::KeyCode::F5);
    Key(eng::KeyCode::F6);
    EXPECT_FALSE(overlay->Shown());
    EXPECT_EQ(DebugStress::Objects(), 0);
    EXPECT_EQ(DebugStress::Behaviours(), 0);

    Boot(true);
    Key(eng::KeyCode::F3);
    EXPECT_TRUE(overlay->Shown());
    Key(eng::KeyCode::F4);
    Key(eng::KeyCode::F4);
    EXPECT_EQ(overlay->DrawingAids(), DebugOverlay::Aids::CollidersAndRays);
    auto* physics = eng::PhysicsWorld::Current();
    // Empty before the touch, so whatever is logged afterwards comes from it.
    ASSERT_TRUE(physics->RayLog().empty());
    eng::InputScript::BeginTouch(7, {200, 300});
    Frames(1);
    eng::InputScript::EndTouch(7);
    Frames(1);
    EXPECT_FALSE(physics->RayLog().empty()) << "a touch casts its ray";
    Key(eng::KeyCode::F4);
    EXPECT_EQ(overlay->DrawingAids(), DebugOverlay::Aids::Off);
    // The third press closes the cycle, and turning the aids off also empties the log.
    EXPECT_TRUE(physics->RayLog().empty());
}
