// Rigid bodies: falling, resting, collision reports, forces, constraints,
// sleep, and transforms that move bodies by code.
#include <cmath>
#include <vector>

#include "PhysicsFixture.h"

using namespace eng;
using namespace physics_test;

namespace {

class BodyTest : public PhysicsTest {
protected:
    // Gravity is off, so a change of velocity comes from the test's own pushes. Each such body is
    // named "body", so log counts cannot tell two of them apart.
    Rigidbody* FloatingBody(Vector3 pos = {0, 0, 0}) {
        BoxCollider* box = Box("body", pos, {1, 1, 1}, false, Body::Dynamic);
        auto* rb = box->GetComponent<Rigidbody>();
        rb->useGravity = false;
        return rb;
    }
};

// The world keeps small pools of contact records; a pile with more touching
// pairs than they hold still lands whole and reports every contact.
TEST_F(BodyTest, MoreTouchingPairsThanThePoolsHoldAllLandAndReport) {
    // Centre -0.5 and height 1 put the top face at y = 0, so a resting unit box has its centre at
    // 0.5. The boxes form 20 columns and 15 rows, 1.5 apart: with 0.5 of free space between
    // neighbours, they touch the floor and not each other.
    Box("floor", {0, -0.5f, 0}, {40, 1, 40}, false);
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 300; ++i)
        boxes.push_back(Box("box", {(i % 20) * 1.5f - 15, 1.0f, (i / 20) * 1.5f - 11}, {1, 1, 1}, false, Body::Dynamic));
    Step(100);
    // The boxes share one name, so 300 equal lines mean one enter for each box.
    EXPECT_EQ(Count("box collision-enter floor"), 300);
    EXPECT_EQ(CountPrefix("box collision-exit"), 0);
    for (BoxCollider* box : boxes) ASSERT_NEAR(box->transform()->Position().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, FallingBoxLandsOnTheFloorAndStaysOnTop) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10}, false);  // top face at y = 0
    BoxCollider* box = Box("box", {0, 3, 0}, {1, 1, 1}, false, Body::Dynamic);
    auto* recorder = box->GetComponent<ContactRecorder>();
    Step(150);  // 3 s: falls, lands, settles
    EXPECT_EQ(Count("box collision-enter floor"), 1);
    EXPECT_EQ(Count("floor collision-enter box"), 1);
    EXPECT_EQ(CountPrefix("box collision-exit"), 0) << "resting is touching";
    EXPECT_NEAR(box->transform()->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box->transform()->Position().x, 0.0f, 1e-3f);

    // Stops the test here if the count is wrong, since the next line indexes the first element.
    ASSERT_EQ(recorder->collisions.size(), 1u);
    // The bottom face falls from y = 2.5 to 0, so relativeVelocity.y should be about -7.0. That is
    // the speed of approach, not what is left once the contact has stopped the box.
    const Collision& hit = recorder->collisions[0];
    EXPECT_EQ(hit.gameObject->name(), "floor");
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& cp : hit.contacts) {
        EXPECT_NEAR(cp.normal.y, 1.0f, 1e-3f) << "from the floor toward the box";
        EXPECT_NEAR(cp.point.y, 0.0f, 0.1f);
        EXPECT_EQ(cp.thisCollider, box);
    }
    // It met the floor at about sqrt(2 g h) = sqrt(2 × 9.81 × 2.5) m/s, downward.
    EXPECT_NEAR(hit.relativeVelocity.y, -std::sqrt(2 * 9.81f * 2.5f), 0.5f);

    // Knocked up and off, it leaves the floor once.
    box->GetComponent<Rigidbody>()->AddForce({0, 8, 0}, ForceMode::VelocityChange);
    // After 0.2 s at 8 m/s upward the box is about 1.4 higher and still rising, so it cannot have
    // landed again and added a second enter or exit.
    Step(10);
    EXPECT_EQ(Count("box collision-exit floor"), 1);
    EXPECT_EQ(Count("floor collision-exit box"), 1);
}

TEST_F(BodyTest, ForceModesChangeVelocityByTheirRule) {
    struct Case {
        ForceMode mode;
        float expected;  // x velocity after one 0.02 s step of a 2 kg body pushed with 10
    };
    // For a push of 10 on 2 kg these are 0.1, 0.2, 5 and 10: Force and Acceleration are spread
    // over the step's 0.02 s, Impulse and VelocityChange act at once, and mass counts for Force
    // and Impulse.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Bodies of earlier cases stay in the world and keep moving, so each new one starts 10
        // further along x, out of their reach.
        Rigidbody* rb = FloatingBody({10.0f * n++, 0, 0});
        rb->mass = 2;
        // Lets the body join the world before it is pushed. A push given before joining has its
        // own test below.
        Step();
        rb->AddForce({10, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f) << "no gravity";
    }
}

TEST_F(BodyTest, ImpulseGivenBeforeTheBodyJoinsIsKept) {
    // The debris of a broken object: shown and pushed in the same breath.
    GameObject* pieces = GameObject::Create("pieces");
    // The parent is switched off before the piece is made, so the piece stays out of the world
    // until SetActive(true).
    pieces->SetActive(false);
    BoxCollider* piece = Box("piece", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, false, Body::Dynamic, pieces->transform());
    auto* rb = piece->GetComponent<Rigidbody>();
    rb->useGravity = false;
    pieces->SetActive(true);
    // No step runs between activation and this push, so the impulse has to be kept until the body
    // joins. Mass is left at its default, where an impulse of 15 gives a speed of 15, and five
    // steps (0.1 s) carry the piece 1.5.
    rb->AddForce({15, 0, -15}, ForceMode::Impulse);
    Step(5);
    EXPECT_NEAR(rb->velocity().x, 15.0f, 1e-3f);
    EXPECT_NEAR(piece->transform()->Position().x, 15.0f * 0.1f, 1e-3f);
    EXPECT_NEAR(piece->transform()->Position().z, -15.0f * 0.1f, 1e-3f);
}

TEST_F(BodyTest, DragFollowsTheDividingRule) {
    Rigidbody* rb = FloatingBody();
    rb->drag = 2;
    rb->SetVelocity({10, 0, 0});
    Step(10);
    // Each step divides the speed by 1 + 0.02 × 2 = 1.04, so ten steps leave about 6.756.
    // Exponential decay would give about 6.703, which the 0.01 tolerance rejects.
    EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f / (1 + 0.02f * 2), 10), 0.01f);
}

TEST_F(BodyTest, ConstraintsFreezeWorldAxes) {
    BoxCollider* box = Box("body", {0, 5, 0}, {1, 1, 1}, false, Body::Dynamic);
    auto* rb = box->GetComponent<Rigidbody>();
    // Position stays free along x and z, so the test can see that freezing one axis does not stop
    // the others: 25 steps at speed 1 move the box 0.5.
    rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rb->SetVelocity({1, 0, 0});
    rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    Step(25);
    EXPECT_NEAR(box->transform()->Position().y, 5.0f, 1e-4f) << "gravity cannot pull it down";
    EXPECT_NEAR(box->transform()->Position().x, 0.5f, 1e-3f);
    const Quaternion q = box->transform()->Rotation();
    // q and -q are the same rotation, so the sign of w is dropped. A value of 1 means the box has
    // not turned at all.
    EXPECT_NEAR(std::fabs(q.w), 1.0f, 1e-5f);
}

TEST_F(BodyTest, SpinIsClampedToMaxAngularVelocity) {
    Rigidbody* rb = FloatingBody();
    // With drag on, the spin could end below the limit for a reason other than the clamp.
    rb->angularDrag = 0;
    Step();
    // An impulse of 64 on a unit box asks for far more than the limit of 7, so the clamp alone
    // decides the result.
    rb->AddTorque({4000 * 0.016f, 0, 0}, ForceMode::Impulse);  // the duck's push
    Step();
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 7.0f, 1e-3f);
}

TEST_F(BodyTest, SleepAndWake) {
    Rigidbody* rb = FloatingBody();
    Step();
    // The body gets a speed before it is put to sleep, so standing still afterwards shows sleep
    // and not mere rest.
    rb->SetVelocity({1, 0, 0});
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    const Vector3 at = rb->transform()->Position();
    Step(5);
    // Compared exactly: a sleeping body's transform must not drift even by rounding.
    EXPECT_EQ(rb->transform()->Position(), at);
    // The push must wake the body at once, so IsSleeping is checked before any step runs.
    rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(rb->IsSleeping());
    Step(5);
    EXPECT_GT(rb->transform()->Position().x, at.x);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushes) {
    BoxCollider* pusher = Box("pusher", {-2, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    Rigidbody* box = FloatingBody({0, 0, 0});
    Step();
    auto* kin = pusher->GetComponent<Rigidbody>();
    for (int i = 0; i < 30; ++i) {
        // The target is worked out from the transform, so each turn relies on the Step before it
        // having moved the transform there. Thirty moves of 0.1 take the pusher from -2 to 1, and
        // its front face from -1.5 to 1.5, past where the box began.
        kin->MovePosition(pusher->transform()->Position() + Vector3(0.1f, 0, 0));
        Step();
    }
    EXPECT_NEAR(pusher->transform()->Position().x, 1.0f, 1e-4f);
    EXPECT_GT(box->transform()->Position().x, 1.2f) << "pushed ahead of the kinematic body";
    // The box may be knocked ahead and caught again, so the number of enters is left open and the
    // two sides are compared with each other.
    EXPECT_GE(Count("body collision-enter pusher"), 1);
    EXPECT_EQ(Count("pusher collision-enter body"), Count("body collision-enter pusher"))
        << "the kinematic side hears it too";
}

TEST_F(BodyTest, DynamicBodyUnderAMovingParentRidesAlong) {
    // Debris re-parented under the stage, which the stage controller moves.
    GameObject* stage = GameObject::Create("stage");
    Rigidbody* piece = FloatingBody();
    piece->transform()->SetParent(stage->transform());
    piece->SetVelocity({0, 0, 1});
    // Joins the body before the stage moves. This step also counts for the piece's own motion,
    // which is why z is checked against 11 steps and not 10.
    Step();
    for (int i = 0; i < 10; ++i) {
        // The parent's move shifts the body by 10 × 0.04 = 0.4 along x without turning into
        // velocity, so the piece keeps its speed of 1 along z.
        stage->transform()->Translate({0.04f, 0, 0});  // 2 units per second
        Step();
    }
    EXPECT_NEAR(piece->transform()->Position().x, 0.4f, 1e-4f);
    EXPECT_NEAR(piece->transform()->Position().z, 11 * 0.02f, 1e-3f) << "keeps its own motion";
    EXPECT_NEAR(piece->velocity().z, 1.0f, 1e-4f);
}

TEST_F(BodyTest, ACollidersBodyFollowsItsParentAtRunTime) {
    // The world has settled (steps without changes) before the plank moves.
    GameObject* cart = GameObject::Create("cart");
    cart->transform()->SetPosition({5, 0, 0});
    Rigidbody* body = cart->AddComponent<Rigidbody>();
    // Keeps the cart from falling, so a later miss can come only from the moves made here.
    body->isKinematic = true;
    BoxCollider* plank = Box("plank", {0, 0, 0}, {1, 1, 1}, false);
    Step(3);
    // Runs down the line x = z = 0, through the plank and well clear of the cart at x = 5.
    const Ray down{{0, 5, 0}, {0, -1, 0}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, &hit));
    EXPECT_EQ(hit.rigidbody, nullptr) << "static to begin with";

    // SetParent keeps the plank's place in the world, so the same ray still hits it and what
    // changes is the body it belongs to.
    plank->transform()->SetParent(cart->transform());
    Step();
    ASSERT_TRUE(Physics::Raycast(down, &hit));
    EXPECT_EQ(hit.rigidbody, body) << "moved under the cart: part of its body";
    // Takes the plank to z = 3, so it spans 2.5 to 3.5 and leaves the ray.
    cart->transform()->Translate({0, 0, 3});
    Step();
    EXPECT_FALSE(Physics::Raycast(down, &hit)) << "and it rides along";

    plank->transform()->SetParent(nullptr);
    // Taken off the cart, the plank stays where the ride left it and must be put back under the
    // ray.
    plank->transform()->SetPosition({0, 0, 0});
    Step();
    ASSERT_TRUE(Physics::Raycast(down, &hit));
    EXPECT_EQ(hit.rigidbody, nullptr) << "taken off again: static";
}

TEST_F(BodyTest, CompoundBodyReportsTheChildColliderAndFallsAsOne) {
    // A body on the root, two solid boxes on children.
    Box("floor", {0, -0.5f, 0}, {10, 1, 10}, false);
    GameObject* root = GameObject::Create("cart");
    root->transform()->SetPosition({0, 2, 0});
    // The body has no collider on its own object. Its shape comes from the two children, and the
    // recorder here hears contacts on the body's behalf.
    root->AddComponent<Rigidbody>();
    root->AddComponent<ContactRecorder>(&log, "cart");
    // The bottom of this box is 1 above the floor. The other box's centre is 2 higher, and that
    // distance must survive the fall: 0.5 and 2.5 at rest.
    BoxCollider* low = Box("low", {0, 1.5f, 0}, {1, 1, 1}, false, Body::None, root->transform());
    BoxCollider* high = Box("high", {0, 3.5f, 0}, {1, 1, 1}, false, Body::None, root->transform());
    Step(150);
    EXPECT_NEAR(low->transform()->Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(high->transform()->Position().y, 2.5f, 0.05f) << "the two move as one body";
    EXPECT_EQ(Count("cart collision-enter floor"), 1);
    EXPECT_EQ(Count("low collision-enter floor"), 1);
    EXPECT_EQ(CountPrefix("high collision"), 0) << "only the child that touched";
    // The floor is told of the child collider that touched, not of the object that holds the body.
    EXPECT_EQ(Count("floor collision-enter low"), 1);
}

}  // namespace
