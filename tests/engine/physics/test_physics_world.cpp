// The physics world across object, scene and world lifetimes.
#include "PhysicsFixture.h"

using namespace eng;
using namespace physics_test;

namespace {

class PhysicsWorldTest : public PhysicsTest {};

// Spawns a new trigger on every Enter, and destroys what it met.
class Spawner : public Behaviour {
public:
    int spawned = 0;
    void OnTriggerEnter(Collider* other) override {
        if (!other) return;
        GameObject* go = GameObject::Create("spawn");
        go->transform()->SetPosition(transform()->Position());
        // The new trigger lies inside the zone but has no body, so it forms no pair with it and
        // cannot set off another spawn.
        go->AddComponent<BoxCollider>()->isTrigger = true;
        ++spawned;
        Destroy(other->gameObject());
    }
};

TEST_F(PhysicsWorldTest, ObjectsMadeAndDestroyedInCallbacksJoinAndLeaveCleanly) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* spawner = zone->gameObject()->AddComponent<Spawner>();
    for (int i = 0; i < 5; ++i) {
        // The zone is a static trigger, so the mover needs a body for the two to pair. A kinematic
        // one stays in place without gravity.
        Box("mover", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
        // Whole frames give the mover time to enter, be destroyed and end its pair before the next
        // one is made.
        Frames(3);
    }
    EXPECT_EQ(spawner->spawned, 5);
    EXPECT_EQ(Count("zone trigger-enter mover"), 5);
    EXPECT_EQ(Count("zone trigger-exit null"), 5) << "each destroyed mover ends its pair once";
    // The movers were the only objects with bodies, and they are gone.
    EXPECT_EQ(physics().BodyCount(), 0u);
    EXPECT_EQ(physics().ColliderCount(), 6u);  // the zone and five spawned triggers
    EXPECT_EQ(physics().TouchingPairCount(), 0u) << "static triggers never pair";
}

TEST_F(PhysicsWorldTest, InstantiatedTemplatesBringTheirPhysics) {
    GameObject* prefab = GameObject::CreatePrefab("piece");
    auto* box = prefab->AddComponent<BoxCollider>();
    box->size = {0.5f, 0.5f, 0.5f};
    auto* rb = prefab->AddComponent<Rigidbody>();
    rb->mass = 3;
    rb->useGravity = false;
    // Set on the template, this speed must reach the copies: ten steps at 1 move each by 0.2.
    rb->SetVelocity({1, 0, 0});
    EXPECT_EQ(physics().ColliderCount(), 0u) << "templates stay out of play";

    GameObject* a = Instantiate(prefab);
    GameObject* b = Instantiate(prefab);
    // Both copies start at the template's place, so one is moved away to keep them from pushing
    // each other apart.
    b->transform()->SetPosition({0, 5, 0});
    Step(10);
    EXPECT_EQ(physics().BodyCount(), 2u);
    EXPECT_NEAR(a->transform()->Position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(b->transform()->Position().x, 0.2f, 1e-4f);
    EXPECT_EQ(a->GetComponent<Rigidbody>()->mass, 3.0f);
    // The copy's collider must point to the copy's own body, not to the template's.
    EXPECT_EQ(a->GetComponent<BoxCollider>()->attachedRigidbody(), a->GetComponent<Rigidbody>());
    EXPECT_EQ(prefab->transform()->Position(), Vector3(0)) << "the template never moves";
}

TEST_F(PhysicsWorldTest, SceneLoadEmptiesTheWorldAndKeepsWhatSurvives) {
    Scenes::Register("physics-test-scene", [] {
        GameObject* go = GameObject::Create("scene-zone");
        go->AddComponent<BoxCollider>()->isTrigger = true;
    });
    // Both zones are static triggers, so the keeper's body is what lets it pair with them. It
    // overlaps each of them at the origin.
    BoxCollider* keeper = Box("keeper", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    DontDestroyOnLoad(keeper->gameObject());
    Box("old-zone", {0, 0, 0}, {2, 2, 2}, true);
    Step();
    // The pair must exist before the load, or the exit checked below would prove nothing.
    ASSERT_EQ(Count("keeper trigger-enter old-zone"), 1);

    ASSERT_TRUE(world().LoadSceneNow("physics-test-scene"));
    // One step has to end the pair with the old zone and begin the one with the new.
    Step();
    EXPECT_EQ(Count("keeper trigger-exit null"), 1) << "the old zone went with its scene";
    EXPECT_EQ(Count("keeper trigger-enter scene-zone"), 1);
    EXPECT_EQ(physics().ColliderCount(), 2u);
}

TEST(PhysicsWorlds, EachWorldStartsClean) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Each round owns its application, which is destroyed at the end of the loop body. This is
        // a plain TEST because a fixture's world would live on beside it.
        Application app(testing_support::QuietOptions());
        auto* pw = app.world().GetService<PhysicsWorld>();
        ASSERT_NE(pw, nullptr);
        EXPECT_EQ(pw->ColliderCount(), 0u);
        // The defaults are checked before this round changes them, so from the second round on
        // these lines catch settings carried over from the last world.
        EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
        EXPECT_FALSE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}));

        // Leave things behind for the next round to not see.
        Physics::SetGravity({0, -1, 0});
        Physics::IgnoreLayerCollision(8, 9);
        GameObject* go = GameObject::Create("box");
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
        app.RunFrames(5);
        EXPECT_TRUE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}));
        EXPECT_EQ(pw->BodyCount(), 1u);
    }
    // The last application is gone by now, and the static call must answer false instead of
    // reaching for a world.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}})) << "no world, no physics";
}

}  // namespace
