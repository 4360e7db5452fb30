// The physics helpers: the guard against passing through walls, the trajectory
// forecast and the polygon collider.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/util/DontGoThroughThings.h"
#include "game/util/PolygonCollider3d.h"
#include "game/util/TrajectoryCalculate.h"
#include "support/Headless.h"

using namespace eng;

namespace {

class PhysicsHelpersTest : public testing_support::HeadlessTest {};

// Counts the trigger entries the guard reports.
class EntryCounter : public Behaviour {
public:
    // Counted per call, so one passage can add more than one.
    int entries = 0;
    void OnTriggerEnter(Collider*) override { ++entries; }
};

// Centred on x, the box reaches from x - 0.05 to x + 0.05 and 2 units either way in y and z. It
// gets no Rigidbody, so a bullet's impact does not push it along.
GameObject* Wall(const char* name, float x, bool trigger) {
    GameObject* wall = GameObject::Create(name);
    wall->transform()->SetPosition({x, 0, 0});
    auto* box = wall->AddComponent<BoxCollider>();
    box->size = {0.1f, 4, 4};
    box->isTrigger = trigger;
    return wall;
}

// A sphere of radius 0.1 without gravity, so it flies straight along the x axis into the middle of
// the wall. The guard is added after the collider and the body, so both are there when it joins
// the object.
Rigidbody* Bullet(float x, float speed, bool guarded) {
    GameObject* go = GameObject::Create("Bullet");
    go->transform()->SetPosition({x, 0, 0});
    go->AddComponent<SphereCollider>()->radius = 0.1f;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    if (guarded) go->AddComponent<game::DontGoThroughThings>();
    rb->SetVelocity({speed, 0, 0});
    return rb;
}

}  // namespace

TEST_F(PhysicsHelpersTest, AFastBodyNeverEndsUpBehindAWall) {
    // Up to 200 units per second: 4 units a step, forty times the wall's thickness.
    float z = 0;
    for (float speed : {30.0f, 100.0f, 200.0f}) {
        SCOPED_TRACE(speed);
        // Every speed gets a lane of its own at z = 0, 20 and 40. The walls are 4 deep, so what
        // earlier rounds left in the world stays out of reach.
        Wall("Wall", 5, false)->transform()->SetPosition({5, 0, z});
        Rigidbody* rb = Bullet(0, speed, true);
        rb->transform()->SetPosition({0, 0, z});
        // Half a second of flight: even at 30 units per second a free body would cover 15 units,
        // far past the wall at 5. Checking after every frame also catches a body that crosses and
        // comes back.
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            ASSERT_LT(rb->transform()->Position().x, 5.0f) << "frame " << i;
        }
        EXPECT_LT(rb->velocity().x, 1.0f) << "the wall's contact stopped it";
        z += 20;
    }
}

TEST_F(PhysicsHelpersTest, AFastBodyPassingATriggerIsReportedToIt) {
    GameObject* gate = Wall("Gate", 5, true);
    auto* counter = gate->AddComponent<EntryCounter>();
    // At 100 units per second a step covers 2 units, while sphere and gate overlap over only about
    // 0.3, so stepping alone can jump the gate without touching it.
    Rigidbody* rb = Bullet(0, 100, true);
    Frames(30);
    EXPECT_GT(rb->transform()->Position().x, 6.0f) << "a trigger does not stop it";
    // A lower bound: a second report of the same passage is accepted.
    EXPECT_GE(counter->entries, 1);
}

TEST_F(PhysicsHelpersTest, TrajectoryAgainstAHandComputedPoint) {
    const Vector3 g(0, -9.81f, 0);
    // 1 s after a push of (20, 40, 0) on 2 kg over one 0.02 s step: the push
    // gives (0.2, 0.4, 0) per second of flight; gravity at half scale drops
    // 0.5 x 9.81 x 0.5 = 2.4525.
    const Vector3 f = game::TrajectoryCalculate::Force({1, 2, 3}, {20, 40, 0}, 2, g, 0.5f, 1.0f);
    // 1 + 20 / 2 x 0.02 x 1 = 1.2; z has no push or gravity and keeps its 3.
    EXPECT_NEAR(f.x, 1.2f, 1e-5f);
    EXPECT_NEAR(f.y, 2.0f + 0.4f - 2.4525f, 1e-5f);
    EXPECT_NEAR(f.z, 3.0f, 1e-5f);
    // 2 s at (3, 10, 0) with drag 0.5: the drag allowance is v x 0.314159 x 0.5 x 4.
    const Vector3 v = game::TrajectoryCalculate::Velocity({0, 0, 0}, {3, 10, 0}, g, 1.0f, 0.5f, 2.0f);
    // The factor 0.628318 is 0.314159 x 0.5 x 2 squared, giving x = 6 - 1.885 = 4.115 and y = 20 -
    // 19.62 - 6.283 = -5.903.
    EXPECT_NEAR(v.x, 6.0f - 3 * 0.628318f, 1e-4f);
    EXPECT_NEAR(v.y, 20.0f - 19.62f - 10 * 0.628318f, 1e-4f);
}

TEST_F(PhysicsHelpersTest, PolygonCollidersFromConvexAndConcaveOutlinesAndNotFromTwoPoints) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        // An outline of n points gives n - 2 triangles: 2 for the square, 4 for the six-point L.
        // The collider's list holds three indices for each.
        size_t triangles;     // 0: nothing is built
        // Relative to the object's position; the two-point case leaves the loop before they are
        // used.
        Vector2 inside, outside;  // probes straight down the z axis
    };
    // The L comes in both windings, with the inside probe on a different arm each time. Its
    // outside probe sits in the notch, where a plain bounding box would be hit.
    const Case kCases[] = {
        {"convex square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 2, {0.5f, 0.5f}, {1.5f, 0}},
        // An L: the notch at the top right is outside.
        {"concave L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, {0.5f, 1.5f}, {1.5f, 1.5f}},
        {"clockwise L", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, 4, {1.5f, 0.5f}, {1.5f, 1.5f}},
        {"two points", {{0, 0}, {1, 0}}, 0, {0, 0}, {0, 0}},
    };
    // Objects stand 10 apart and the shapes are at most 2 wide, so a ray cannot strike a
    // neighbour.
    float x = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create(c.name);
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<MeshRenderer>();
        auto* poly = go->AddComponent<game::PolygonCollider3d>();
        poly->vertexPos = c.outline;
        const bool built = poly->Create(false, false);
        EXPECT_EQ(built, c.triangles > 0);
        EXPECT_EQ(poly->triangles.size(), c.triangles * 3);
        // A refused outline must leave neither a collider nor a mesh behind.
        if (!built) {
            EXPECT_FALSE(go->GetComponent<MeshCollider>());
            EXPECT_FALSE(poly->mesh);
            x += 10;
            continue;
        }
        EXPECT_EQ(go->GetComponent<MeshRenderer>()->mesh, poly->mesh);
        EXPECT_EQ(poly->mesh->name, "Polygon Collider");
        // No frame has run since the object was placed, so the physics world is brought up to date
        // before the rays are cast.
        Physics::SyncTransforms();
        // The ray runs from z = -5 to z = 5, through the plane of the outline. A hit on another
        // object counts as a miss.
        auto probe = [&](Vector2 p) {
            RaycastHit hit;
            return Physics::Raycast(Vector3(x + p.x, p.y, -5), Vector3(0, 0, 1), &hit, 10) && hit.collider.Get() &&
                   hit.collider->gameObject() == go;
        };
        EXPECT_TRUE(probe(c.inside));
        EXPECT_FALSE(probe(c.outside));
        x += 10;
    }
}

TEST_F(PhysicsHelpersTest, APolygonMirroredOnXKeepsItsParentAndFlipsItsPoints) {
    GameObject* parent = GameObject::Create("Holder");
    GameObject* go = GameObject::Create("Fin", parent->transform());
    auto* poly = go->AddComponent<game::PolygonCollider3d>();
    poly->vertexPos = {{0, 0}, {2, 0}, {0, 1}};
    ASSERT_TRUE(poly->Create(true, false));
    // The flip is written back to `vertexPos` itself: (2, 0) becomes (-2, 0).
    EXPECT_EQ(poly->vertexPos[1], Vector2(-2, 0));
    EXPECT_EQ(go->transform()->Parent(), parent->transform());
    // The rotation helper: a quarter turn about z takes (2, 1) about (1, 1) to (1, 2).
    const Vector3 p = poly->PosRotation2D({2, 1, 0}, {1, 1, 0}, 90, game::PolygonCollider3d::AXIS::Z);
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 2, 1e-5f);
    // With no axis the call hands back the previous result, although its points are all zero, so
    // this check depends on the quarter turn made just before it.
    EXPECT_EQ(poly->PosRotation2D({}, {}, 0, game::PolygonCollider3d::AXIS::NONE), p);
}
