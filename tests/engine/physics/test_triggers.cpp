// Trigger and collision reports: which pairs report, Enter/Stay/Exit counts,
// who receives them, and what leaving the world does.
#include <stdexcept>

#include "PhysicsFixture.h"
#include "engine/core/Faults.h"

using namespace eng;
using namespace physics_test;

namespace {

class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, EnterOnceStayEachStepExitOnce) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    BoxCollider* mover = Box("mover", {5, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    Step();
    EXPECT_TRUE(log.empty());

    mover->transform()->SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(Count("zone trigger-enter mover"), 1);
    EXPECT_EQ(Count("mover trigger-enter zone"), 1);
    EXPECT_EQ(CountPrefix("zone trigger-stay"), 0) << "Stay starts the step after Enter";

    Step(3);
    EXPECT_EQ(Count("zone trigger-enter mover"), 1);
    EXPECT_EQ(Count("zone trigger-stay mover"), 3);
    EXPECT_EQ(Count("mover trigger-stay zone"), 3);

    mover->transform()->SetPosition({5, 0, 0});
    Step(3);
    EXPECT_EQ(Count("zone trigger-exit mover"), 1);
    EXPECT_EQ(Count("mover trigger-exit zone"), 1);
    EXPECT_EQ(Count("zone trigger-stay mover"), 3);
    EXPECT_EQ(zone->bounds().extents, Vector3(1));
}

TEST_F(TriggerTest, InstalledSystemStepsOnTheFixedClock) {
    Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    Box("mover", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    Frames(1);  // 1/60 s: no fixed step yet
    EXPECT_TRUE(log.empty());
    Frames(1);  // 2/60 s: one step of 0.02 s
    EXPECT_EQ(Count("zone trigger-enter mover"), 1);
    Frames(57);  // 59/60 s in all: 49 steps
    EXPECT_EQ(Count("zone trigger-stay mover"), 48);
}

// The rule the scene data is written for: who reports what.
TEST_F(TriggerTest, PairRulesFollowTheBodies) {
    struct Case {
        const char* name;
        bool triggerA;
        Body bodyA;
        bool triggerB;
        Body bodyB;
        const char* expected;  // what A hears about B, or "" for nothing
    };
    const Case cases[] = {
        {"static trigger, static solid", true, Body::None, false, Body::None, ""},
        {"static trigger, static trigger", true, Body::None, true, Body::None, ""},
        {"static trigger, kinematic solid", true, Body::None, false, Body::Kinematic, "trigger-enter"},
        {"kinematic trigger, static trigger", true, Body::Kinematic, true, Body::None, "trigger-enter"},
        {"kinematic trigger, static solid", true, Body::Kinematic, false, Body::None, "trigger-enter"},
        {"static trigger, dynamic solid", true, Body::None, false, Body::Dynamic, "trigger-enter"},
        {"kinematic solid, static solid", false, Body::Kinematic, false, Body::None, ""},
        {"kinematic solid, kinematic solid", false, Body::Kinematic, false, Body::Kinematic, ""},
        {"dynamic solid, static solid", false, Body::Dynamic, false, Body::None, "collision-enter"},
        {"dynamic solid, kinematic solid", false, Body::Dynamic, false, Body::Kinematic, "collision-enter"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Each case far from the others; gravity off so dynamic boxes stay put.
        const Vector3 at(100.0f * n++, 0, 0);
        BoxCollider* a = Box("A", at, {1, 1, 1}, c.triggerA, c.bodyA);
        BoxCollider* b = Box("B", at + Vector3(0, 0.9f, 0), {1, 1, 1}, c.triggerB, c.bodyB);
        for (BoxCollider* x : {a, b})
            if (auto* rb = x->GetComponent<Rigidbody>()) rb->useGravity = false;
        Step();
        const std::string expected = c.expected;
        if (expected.empty()) {
            EXPECT_TRUE(log.empty()) << log.front();
        } else {
            EXPECT_EQ(Count("A " + expected + " B"), 1);
            EXPECT_EQ(Count("B " + expected + " A"), 1);
        }
        Destroy(a->gameObject());
        Destroy(b->gameObject());
        Frames(1);
    }
}

TEST_F(TriggerTest, CallbacksReachTheBodysObjectToo) {
    // The body on the root, the trigger on a child: both objects hear it.
    GameObject* crusher = GameObject::Create("crusher");
    auto* rb = crusher->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    crusher->AddComponent<ContactRecorder>(&log, "root");
    BoxCollider* head = Box("head", {0, 3, 0}, {1, 1, 1}, true, Body::None, crusher->transform());
    Box("object", {0, 0, 0}, {1, 1, 1}, true);
    Step();
    EXPECT_EQ(head->attachedRigidbody(), rb);

    head->transform()->SetLocalPosition({0, 0.5f, 0});
    Step();
    EXPECT_EQ(Count("root trigger-enter object"), 1);
    EXPECT_EQ(Count("head trigger-enter object"), 1);
    EXPECT_EQ(Count("object trigger-enter head"), 1);
}

TEST_F(TriggerTest, ColliderAndBodyAddedInEitherOrderAttach) {
    // Collider first, body second: the collider must stop being static.
    GameObject* go = GameObject::Create("late");
    go->AddComponent<BoxCollider>()->isTrigger = true;
    go->AddComponent<ContactRecorder>(&log, "late");
    Box("zone", {0, 0, 0}, {1, 1, 1}, true);
    Step();
    EXPECT_TRUE(log.empty()) << "two static triggers";
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    Step();
    EXPECT_EQ(Count("late trigger-enter zone"), 1);
    EXPECT_EQ(go->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
}

// Leaving the world ends the pair once, however the collider leaves.
TEST_F(TriggerTest, LeavingTheWorldGivesOneExit) {
    struct Case {
        const char* name;
        void (*leave)(BoxCollider*);
        bool otherSurvives;
    };
    const Case cases[] = {
        {"collider switched off", [](BoxCollider* c) { c->SetEnabled(false); }, true},
        {"object deactivated", [](BoxCollider* c) { c->gameObject()->SetActive(false); }, true},
        {"object destroyed", [](BoxCollider* c) { Destroy(c->gameObject()); }, false},
        {"collider destroyed", [](BoxCollider* c) { Destroy(c); }, false},
        // Without its body the mover is a static solid: static pairs never report.
        {"body switched off", [](BoxCollider* c) { c->GetComponent<Rigidbody>()->SetEnabled(false); }, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const Vector3 at(100.0f * n++, 0, 0);
        BoxCollider* zone = Box("zone", at, {2, 2, 2}, true);
        BoxCollider* mover = Box("mover", at, {1, 1, 1}, false, Body::Kinematic);
        Step(2);
        ASSERT_EQ(Count("zone trigger-enter mover"), 1);
        c.leave(mover);
        Frames(1);  // destroys happen at the end of the frame
        Step(3);
        EXPECT_EQ(CountPrefix("zone trigger-exit"), 1);
        EXPECT_EQ(Count(std::string("zone trigger-exit ") + (c.otherSurvives ? "mover" : "null")), 1);
        EXPECT_EQ(CountPrefix("zone trigger-enter"), 1) << "no Enter again";
        Destroy(zone->gameObject());
        if (c.otherSurvives) Destroy(mover->gameObject());
        Frames(1);
    }
}

TEST_F(TriggerTest, SleepingBodiesStillMeetMovingTriggers) {
    // Debris at rest on the floor, asleep; a zone sweeps over it and away.
    Box("floor", {0, -0.5f, 0}, {10, 1, 10}, false);
    BoxCollider* piece = Box("piece", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, false, Body::Dynamic);
    BoxCollider* zone = Box("zone", {3, 0.5f, 0}, {1, 1, 1}, true);
    auto* rb = piece->GetComponent<Rigidbody>();
    Step(5);
    rb->Sleep();
    Step();
    ASSERT_TRUE(rb->IsSleeping());
    zone->transform()->SetPosition({0, 0.5f, 0});
    Step(3);
    EXPECT_EQ(Count("zone trigger-enter piece"), 1);
    EXPECT_EQ(Count("piece trigger-stay zone"), 2);
    EXPECT_TRUE(rb->IsSleeping()) << "a trigger does not push";
    zone->transform()->SetPosition({3, 0.5f, 0});
    Step();
    EXPECT_EQ(Count("zone trigger-exit piece"), 1);
    EXPECT_EQ(CountPrefix("piece collision-exit"), 0) << "still resting on the floor";

    // A static floor moved away from under sleeping debris wakes it: it falls.
    GameObject* floor = world().FindRoot("floor");
    floor->transform()->SetPosition({20, -0.5f, 0});
    Step(20);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(piece->transform()->Position().y, 0.0f);
    EXPECT_EQ(Count("piece collision-exit floor"), 1);
}

TEST_F(TriggerTest, ReenablingAColliderStartsAFreshPair) {
    Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    BoxCollider* mover = Box("mover", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    Step();
    mover->gameObject()->SetActive(false);
    Step();
    mover->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(Count("zone trigger-enter mover"), 2);
    EXPECT_EQ(Count("zone trigger-exit mover"), 1);
}

// A callback that destroys and switches off things mid-delivery.
class Smasher : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<Collider*> victims;
    size_t at = 0;  // log size when it struck
    int calls = 0;
    void OnTriggerEnter(Collider* other) override {
        if (calls++ > 0) return;
        at = log->size();
        if (other) other->gameObject()->SetActive(false);
        for (Collider* v : victims) v->gameObject()->world()->DestroyImmediate(v->gameObject());
        Destroy(gameObject());
    }
};

TEST_F(TriggerTest, CallbacksMayDestroyAndSwitchOffWhatIsBeingReported) {
    // Three triggers overlap one body; when the first of them hears of it, it
    // switches the body off and destroys the other two on the spot.
    BoxCollider* body = Box("body", {0, 0, 0}, {3, 3, 3}, false, Body::Kinematic);
    BoxCollider* a = Box("a", {0, 0, 0}, {1, 1, 1}, true);
    BoxCollider* b = Box("b", {0.5f, 0, 0}, {1, 1, 1}, true);
    BoxCollider* c = Box("c", {-0.5f, 0, 0}, {1, 1, 1}, true);
    auto* smash = a->gameObject()->AddComponent<Smasher>();
    smash->log = &log;
    smash->victims = {b, c};
    Step();
    ASSERT_EQ(smash->calls, 1);
    const size_t struck = smash->at;  // the smasher is gone after this frame
    EXPECT_FALSE(body->gameObject()->activeSelf());
    Frames(1);
    Step(2);
    // Whatever the order of delivery, nothing reached the dead or the switched
    // off after the strike, and nothing was reported twice.
    for (size_t i = struck; i < log.size(); ++i) {
        EXPECT_NE(log[i].rfind("b ", 0), 0u) << log[i];
        EXPECT_NE(log[i].rfind("c ", 0), 0u) << log[i];
        EXPECT_NE(log[i].rfind("body ", 0), 0u) << log[i];
    }
    for (const char* who : {"a", "b", "c"}) EXPECT_LE(Count(std::string(who) + " trigger-enter body"), 1);
    EXPECT_EQ(physics().TouchingPairCount(), 0u);
}

TEST_F(TriggerTest, RunTimeChangesTakeEffect) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, {1, 1, 1}, false);
    BoxCollider* mover = Box("mover", {1.5f, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    Step();
    EXPECT_TRUE(log.empty()) << "kinematic meets static silently, and they are apart";

    zone->isTrigger = true;
    zone->size = {3, 1, 1};  // now reaches x = 1.5
    Step();
    EXPECT_EQ(Count("zone trigger-enter mover"), 1);

    zone->transform()->SetLocalScale({0.5f, 1, 1});  // and back to x = 0.75
    Step();
    EXPECT_EQ(Count("zone trigger-exit mover"), 1);

    mover->center = {-0.8f, 0, 0};  // the shape moves toward the zone
    Step();
    EXPECT_EQ(Count("zone trigger-enter mover"), 2);

    zone->isTrigger = false;  // solid against kinematic: silent, so the trigger pair ends
    Step();
    EXPECT_EQ(Count("zone trigger-exit mover"), 2);
    EXPECT_EQ(CountPrefix("zone collision"), 0);
}

TEST_F(TriggerTest, IgnoredLayersNeitherReportNorCollide) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    BoxCollider* mover = Box("mover", {0, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    zone->gameObject()->SetLayer(8);
    mover->gameObject()->SetLayer(9);
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Step(2);
    EXPECT_TRUE(log.empty());

    Physics::IgnoreLayerCollision(8, 9, false);
    Step();
    EXPECT_EQ(Count("zone trigger-enter mover"), 1);

    mover->gameObject()->SetLayer(8);  // same layer, still colliding
    Physics::IgnoreLayerCollision(8, 8);
    Step();
    EXPECT_EQ(Count("zone trigger-exit mover"), 1);
}

}  // namespace

namespace {

class ThrowingReceiver : public Behaviour {
public:
    void OnTriggerEnter(Collider*) override { throw std::runtime_error("receiver"); }
};

}  // namespace

// One receiver that throws ends there; the others on the object still hear of it.
TEST_F(TriggerTest, AReceiverThatThrowsLeavesTheOthersTheirCallback) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    zone->gameObject()->AddComponent<ThrowingReceiver>();
    zone->gameObject()->AddComponent<ContactRecorder>(&log, "second");
    BoxCollider* mover = Box("mover", {5, 0, 0}, {1, 1, 1}, false, Body::Kinematic);
    const uint64_t faults = Faults::Count();
    mover->transform()->SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(Count("zone trigger-enter mover"), 1);
    EXPECT_EQ(Count("second trigger-enter mover"), 1);
    EXPECT_EQ(Count("mover trigger-enter zone"), 1);
    EXPECT_EQ(Faults::Count(), faults + 1);
}

// A car rolling on through a long washer trigger, the trigger turned any way:
// it enters when its front meets the trigger and leaves once its rear is out.
TEST_F(TriggerTest, ABodySlidingThroughATurnedTriggerLeavesItWhenItsRearIsOut) {
    int n = 0;
    for (float yaw : {0.0f, -45.0f, 30.0f, 90.0f}) {
        SCOPED_TRACE(yaw);
        log.clear();
        GameObject* frame = GameObject::Create("frame");
        frame->transform()->SetPosition({100.0f * n++, 0, 0});
        frame->transform()->SetEulerAngles({0, yaw, 0});
        BoxCollider* zone = Box("zone", {0, 0, 0}, {2.2f, 2, 3.6f}, true, Body::None, frame->transform());
        zone->transform()->SetLocalPosition({0, 1, 0});
        BoxCollider* car = Box("car", {0, 0, 0}, {1.6f, 1.4f, 3}, false, Body::Kinematic, frame->transform());
        car->transform()->SetLocalPosition({0, 0.7f, -4});
        float enteredAt = 99, leftAt = 99;
        for (int i = 0; i < 120; ++i) {
            car->transform()->SetLocalPosition(car->transform()->LocalPosition() + Vector3(0, 0, 0.1f));
            Step();
            const float z = car->transform()->LocalPosition().z;
            if (Count("car trigger-enter zone") == 1 && enteredAt == 99) enteredAt = z;
            if (Count("car trigger-exit zone") == 1 && leftAt == 99) leftAt = z;
        }
        // Front at -1.8 and rear at 1.8, within a step.
        EXPECT_NEAR(enteredAt, -3.3f, 0.11f);
        EXPECT_NEAR(leftAt, 3.3f, 0.11f);
        EXPECT_EQ(Count("car trigger-exit zone"), 1);
        Destroy(frame);
        Frames(1);
    }
}
