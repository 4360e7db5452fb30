// The stage decorations: the duck parade, ducks that topple and right
// themselves, and the swaying spotlights of boss levels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/stage/BossSpotLight.h"
#include "game/stage/ClearMove.h"
#include "game/stage/DuckList.h"
#include "game/stage/DuckObj.h"
#include "support/Headless.h"

using namespace eng;

namespace {

// Runs an application of its own so that it can fix the frame time. At 1/64 second, 64 frames make
// one second, and the value is exact in binary, so times add up without rounding drift.
class DecorationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppOptions o = testing_support::QuietOptions();
        o.frameTime = 1.0f / 64.0f;
        app = std::make_unique<Application>(o);
    }
    void Frames(int n) { app->RunFrames(n); }
    std::unique_ptr<Application> app;
};

// A duck as the stage builds one: a heavy body that only spins about x.
GameObject* Duck(const char* name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = 400;
    rb->angularDrag = 0.05f;
    rb->constraints = RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotationY |
                      RigidbodyConstraints::FreezeRotationZ;
    go->AddComponent<BoxCollider>()->size = {0.5f, 0.45f, 0.3f};
    go->AddComponent<game::DuckObj>();
    return go;
}

// Signed lean about x, degrees (the local x angle read as -180..180).
float Lean(const GameObject* duck) {
    // Angles are read as 0 to 360, so a backward lean of 10 degrees arrives as 350 and becomes 350
    // - 360 = -10. Without this, a slight backward lean would look like nearly a full turn.
    const float x = duck->transform()->LocalEulerAngles().x;
    return x > 180 ? x - 360 : x;
}

Transform* Anchor(const char* name, float x, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({x, 0, 0});
    return go->transform();
}

}  // namespace

TEST_F(DecorationsTest, AParadeStartsInLineLoopsFromGoalToStartAndLeansAtTheCurves) {
    GameObject* list = GameObject::Create("Ducks");
    auto* ducks = list->AddComponent<game::DuckList>();
    std::vector<GameObject*> d;
    for (int i = 0; i < 4; ++i) {
        d.push_back(Duck("Duck", list->transform()));
        // Ducks start hidden, so that becoming active later can be put down to Move.
        d.back()->SetActive(false);
        ducks->duckList.emplace_back(d.back());
    }
    // The parade travels toward smaller x: it enters at 10, passes the start curve at 9 and the
    // goal curve at -5, and ends at -6.
    ducks->goalAnchor = Anchor("Goal", -6, list->transform());
    ducks->goalCurveAnchor = Anchor("GoalCurve", -5, list->transform());
    ducks->startCurveAnchor = Anchor("StartCurve", 9, list->transform());
    ducks->startAnchor = Anchor("Start", 10, list->transform());
    auto* parade = list->AddComponent<game::ClearMove>();
    parade->duckList = ducks;
    Frames(10);
    EXPECT_FALSE(d[0]->activeSelf()) << "the parade waits for its object";

    parade->Move();
    // The last duck stands at the start anchor and the others lead it by 4 units each: duck 0 is
    // at 10 - 3 * 4 = -2.
    const float startX[4] = {-2, 2, 6, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(d[i]->activeSelf());
        EXPECT_EQ(d[i]->transform()->LocalPosition(), Vector3(startX[i], 0, 0));
        EXPECT_TRUE(Tween::IsTweening(d[i]));
    }
    Frames(16);  // a quarter second: half a unit along, bobbing above the ground
    // Half a unit in a quarter second means 2 units a second, which the later positions build on.
    EXPECT_NEAR(d[0]->transform()->LocalPosition().x, -2.5f, 1e-3f);
    EXPECT_GT(d[0]->transform()->LocalPosition().y, 0.0f);
    // At -2.5 the duck is between the two curves, where there is no lean.
    EXPECT_NEAR(d[0]->transform()->LocalEulerAngles().z, 0, 1e-3f);
    // Duck 3 came in at 10 and is still before the start curve at 9: it leans
    // back 20 degrees a unit (half a unit: -10).
    EXPECT_NEAR(d[3]->transform()->LocalEulerAngles().z, 350.0f, 0.01f);
    Frames(112);  // two seconds in all: duck 0 is at -6, past the goal curve by a unit
    // 16 + 112 = 128 frames are two seconds, or 4 units: -2 - 4 = -6. One unit past the goal curve
    // gives +20 degrees, the opposite way to the lean at the start.
    EXPECT_NEAR(d[0]->transform()->LocalEulerAngles().z, 20.0f, 0.01f);
    Frames(1);  // beyond the goal: back at the start, and leaning as it comes up
    EXPECT_NEAR(d[0]->transform()->LocalPosition().x, 10, 1e-3f);
    // Back at 10 the duck is one whole unit before the start curve, so it leans by -20 degrees,
    // read as 340.
    EXPECT_NEAR(d[0]->transform()->LocalEulerAngles().z, 340.0f, 0.01f);
}

TEST_F(DecorationsTest, AToppledDuckRightsItselfAndTwoHitsWithinHalfASecondPushOnce) {
    GameObject* duck = Duck("Duck");
    auto* obj = duck->GetComponent<game::DuckObj>();
    // Left alone for a few frames, the duck must stand still; a lean here would spoil the reading
    // of the push that follows.
    Frames(10);
    EXPECT_NEAR(Lean(duck), 0, 1.0f);

    // The handler is called directly and without a source object, so the push may not depend on
    // who sprayed.
    obj->OnParticleCollision(nullptr);
    Frames(1);
    obj->OnParticleCollision(nullptr);  // spinning now, and within 0.5 s
    // Counts pushes that took effect, not hits received, so the second hit leaves it at 1.
    EXPECT_EQ(obj->PushCount(), 1);
    float most = 0;
    // The lean is sampled in each of the 40 frames (0.625 seconds) because the duck swings back; a
    // single reading at the end could miss the peak.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        most = std::max(most, Lean(duck));
    }
    EXPECT_GT(most, 30.0f) << "it toppled";
    // Four more seconds for the duck to right itself. Both its angle and its spin are checked,
    // since a duck swinging through upright would pass on the angle alone.
    Frames(256);
    EXPECT_NEAR(Lean(duck), 0, 3.0f) << "and stands again";
    EXPECT_LT(std::fabs(duck->GetComponent<Rigidbody>()->angularVelocity().x), 0.5f);
    // The waiting time has to run down to exactly zero before another hit counts, as the next call
    // shows.
    EXPECT_EQ(obj->hitInterval, 0.0f);
    obj->OnParticleCollision(nullptr);
    EXPECT_EQ(obj->PushCount(), 2);
}

TEST_F(DecorationsTest, SprayThatReachesADuckPushesIt) {
    GameObject* duck = Duck("Duck");
    // The layer must match the spray's collidesWith mask, 1 << 9, or the particles would pass
    // through.
    duck->SetLayer(9);
    duck->transform()->SetPosition({3, 0, 0});
    GameObject* hose = GameObject::Create("Spray");
    // A turn of -90 degrees about z carries local +y onto +x, the side on which the duck stands 3
    // units away.
    hose->transform()->SetEulerAngles({0, 0, -90});
    auto* ps = hose->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    // No spread and a tiny radius keep the particles in a narrow line toward the duck.
    ps->shapeAngle = 0;
    ps->shapeRadius = 0.01f;
    ps->startSpeed = 10;
    ps->startSize = 0.1f;
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->collision = true;
    ps->collidesWith = 1u << 9;
    ps->Emit(20);
    // At 10 units a second, 40 frames carry a particle up to 10 * 40 / 64 = 6.25 units, well past
    // the duck at 3.
    Frames(40);
    // Twenty particles leave together, but hits that close in time count as a single push.
    EXPECT_EQ(duck->GetComponent<game::DuckObj>()->PushCount(), 1);
}

TEST_F(DecorationsTest, SpotlightsHangDownAndEachEnableDrawsANewSway) {
    GameObject* rig = GameObject::Create("Spotlights");
    // Kept inactive while the lights are added, so that enabling it finds all four in place.
    rig->SetActive(false);
    auto* lights = rig->AddComponent<game::BossSpotLight>();
    std::vector<Transform*> t;
    for (int k = 0; k < 4; ++k) {
        t.push_back(GameObject::Create("Light", rig->transform())->transform());
        lights->spotlights.emplace_back(t.back());
    }
    rig->SetActive(true);
    // A copy, so the first draw is still there to compare after the rig is enabled again.
    const auto first = lights->Sways();
    ASSERT_EQ(first.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        // Lights 0 and 2 sway less and faster, 20 to 40 degrees in 1 to 1.5 seconds; lights 1 and
        // 3 take 30 to 50 degrees in 1.5 to 2 seconds.
        const bool inner = k == 0 || k == 2;
        EXPECT_GE(first[k].angle, inner ? 20 : 30) << k;
        EXPECT_LE(first[k].angle, inner ? 40 : 50) << k;
        EXPECT_GE(first[k].seconds, inner ? 1.0f : 1.5f) << k;
        EXPECT_LE(first[k].seconds, inner ? 1.5f : 2.0f) << k;
        EXPECT_NEAR(t[k]->LocalEulerAngles().z, 180, 1e-3f);
    }
    // Half a second is shorter than the quickest sway of one second, so light 0 must have left 180
    // without passing its drawn angle.
    Frames(32);
    const float swung = t[0]->LocalEulerAngles().z;
    EXPECT_GT(swung, 180.5f);
    EXPECT_LT(swung, 180 + first[0].angle + 1e-3f);

    // Enabling is what draws new values, so the rig is switched off and on again without being
    // rebuilt.
    rig->SetActive(false);
    rig->SetActive(true);
    EXPECT_NEAR(t[0]->LocalEulerAngles().z, 180, 1e-3f) << "starts over from hanging straight";
    const auto second = lights->Sways();
    for (int k = 0; k < 4; ++k) {
        EXPECT_NE(second[k].angle, first[k].angle) << k;
        EXPECT_NE(second[k].seconds, first[k].seconds) << k;
    }
    // One tween for each light. Had the first four gone on, there would be 8, with two of them
    // pulling at every light.
    EXPECT_EQ(Tween::RunningCount(), 4) << "the old sways ended";
}
