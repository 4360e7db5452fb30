// Fast kinematic strokes never pass through a trigger unseen.
#include "PhysicsFixture.h"

#include "engine/time/Time.h"

using namespace eng;
using namespace physics_test;

namespace {

// Drives a crusher head the way the controls' tween does: down `drop` units in
// `down` seconds, a pause at the bottom, then back up as fast.
class Stroke : public Behaviour {
public:
    float top = 3, drop = 3, down = 0.1f, hold = 0.15f;
    float t = 0;
    void Update() override {
        t += Time::DeltaTime();
        float y;
        if (t < down) y = top - drop * (t / down);
        else if (t < down + hold) y = top - drop;
        else if (t < 2 * down + hold) y = top - drop + drop * ((t - down - hold) / down);
        else y = top;
        transform()->SetLocalPosition({0, y, 0});
    }
};

class TunnellingTest : public PhysicsTest {};

struct Target {
    const char* name;
    bool headIsTrigger;
    bool targetIsTrigger;
};
const Target kTargets[] = {
    {"trigger head, trigger object", true, true},
    {"trigger head, solid object", true, false},
    {"solid head, trigger object", false, true},
};

TEST_F(TunnellingTest, ThreeUnitsInOneStepStillEntersThenExits) {
    int n = 0;
    for (const Target& c : kTargets) {
        SCOPED_TRACE(c.name);
        log.clear();
        const Vector3 at(50.0f * n++, 0, 0);
        // A thin slab half-way down; the head ends well below it.
        Box("slab", at + Vector3(0, 1.5f, 0), {1, 0.05f, 1}, c.targetIsTrigger);
        BoxCollider* head = Box("head", at + Vector3(0, 3, 0), {0.5f, 0.1f, 0.5f}, c.headIsTrigger, Body::Kinematic);
        Step();
        head->transform()->SetPosition(at);  // the whole drop between two steps
        Step();
        EXPECT_EQ(Count("slab trigger-enter head"), 1);
        EXPECT_EQ(Count("head trigger-enter slab"), 1);
        EXPECT_EQ(CountPrefix("slab trigger-exit"), 0);
        Step();
        EXPECT_EQ(Count("slab trigger-exit head"), 1);
        Step(3);
        EXPECT_EQ(CountPrefix("slab trigger-enter"), 1);
        EXPECT_EQ(CountPrefix("slab trigger-exit"), 1);
        EXPECT_EQ(CountPrefix("slab trigger-stay"), 0);

        // And the way back up passes it again: one more Enter and Exit.
        head->transform()->SetPosition(at + Vector3(0, 3, 0));
        Step(2);
        EXPECT_EQ(CountPrefix("slab trigger-enter"), 2);
        EXPECT_EQ(CountPrefix("slab trigger-exit"), 2);
    }
}

// A solid kinematic shape that passes a trigger between two steps (neither pose
// touches it) still meets it: the sweeps leave out only what the path keeps
// clear of, on any of the two boxes' axes and through a turn.
TEST_F(TunnellingTest, SolidShapePassingATriggerInOneStepMeetsIt) {
    struct Pass {
        const char* name;
        Vector3 zoneAt, zoneSize, zoneTurn;  // the trigger (turn: Euler degrees)
        Vector3 size;                        // the moving box
        Vector3 from, to, fromTurn, toTurn;  // its two poses
    };
    const Pass kPasses[] = {
        // Straight through a thin wall.
        {"straight", {0, 0, 0}, {3, 3, 0.05f}, {0, 0, 0}, {1, 1, 1}, {0, 0, -2}, {0, 0, 2}, {}, {}},
        // A turned thin wall crossed on the diagonal: the boxes' world bounds
        // overlap along the whole path, only the wall's own axes tell.
        {"diagonal", {0, 0, 0}, {4, 1, 0.05f}, {0, -45, 0}, {0.4f, 0.4f, 0.4f}, {-1.5f, 0, 1.5f}, {1.5f, 0, -1.5f}, {}, {}},
        // A long bar turning 40 degrees about its middle sweeps its tip over a
        // small zone that neither end pose reaches.
        {"turning bar", {1.69f, 0, 0.62f}, {0.1f, 0.5f, 0.1f}, {0, 0, 0}, {4, 0.1f, 0.1f}, {0, 0, 0}, {0, 0, 0},
         {0, 0, 0}, {0, -40, 0}},
    };
    int n = 0;
    for (const Pass& c : kPasses) {
        SCOPED_TRACE(c.name);
        log.clear();
        const Vector3 at(50.0f * n++, 0, 0);
        BoxCollider* zone = Box("zone", at + c.zoneAt, c.zoneSize, true);
        zone->transform()->SetRotation(EulerToQuat(c.zoneTurn));
        BoxCollider* mover = Box("mover", at + c.from, c.size, false, Body::Kinematic);
        mover->transform()->SetRotation(EulerToQuat(c.fromTurn));
        Step(2);
        ASSERT_EQ(CountPrefix("zone trigger-enter"), 0) << "the start pose is clear of the zone";
        mover->transform()->SetPositionAndRotation(at + c.to, EulerToQuat(c.toTurn));
        Step();
        EXPECT_EQ(Count("zone trigger-enter mover"), 1);
        Step();
        EXPECT_EQ(Count("zone trigger-exit mover"), 1) << "the end pose is clear of it too";
        Destroy(zone->gameObject());
        Destroy(mover->gameObject());
        Frames(1);
    }
}

TEST_F(TunnellingTest, StrokeAtCrusherSpeedHitsAThinObjectOnce) {
    // Frames at 60 Hz, steps at 50 Hz: the head moves 0.6 units per step and
    // the slab is 0.05 thick, so mostly no step sees them overlap.
    for (float y : {0.3f, 1.0f, 1.5f, 2.2f}) {
        SCOPED_TRACE(y);
        log.clear();
        // The body on the crusher's root, the trigger on the striking part the tween moves.
        GameObject* crusher = GameObject::Create("crusher");
        crusher->AddComponent<Rigidbody>()->isKinematic = true;
        crusher->AddComponent<ContactRecorder>(&log, "crusher");
        BoxCollider* head = Box("head", {0, 3, 0}, {0.5f, 0.1f, 0.5f}, true, Body::None, crusher->transform());
        head->gameObject()->AddComponent<Stroke>();
        BoxCollider* slab = Box("slab", {0, y, 0}, {1, 0.05f, 1}, true);
        Frames(30);  // the whole stroke and more
        EXPECT_EQ(Count("slab trigger-enter head"), 2) << "once down, once up";
        EXPECT_EQ(Count("slab trigger-exit head"), 2);
        EXPECT_EQ(Count("crusher trigger-enter slab"), 2);
        Destroy(crusher);
        Destroy(slab->gameObject());
        Frames(1);
    }
}

TEST_F(TunnellingTest, StrokeThatRestsOnTheObjectEntersOnceAndExitsOnRise) {
    GameObject* crusher = GameObject::Create("crusher");
    BoxCollider* head = Box("head", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, true, Body::Kinematic, crusher->transform());
    head->gameObject()->AddComponent<Stroke>();
    Box("object", {0, 0, 0}, {1, 1, 1}, true);  // the head's bottom pose sits inside it
    Frames(30);
    EXPECT_EQ(Count("object trigger-enter head"), 1);
    EXPECT_EQ(Count("object trigger-exit head"), 1);
    EXPECT_GE(Count("object trigger-stay head"), 5) << "the 0.15 s at the bottom";
}

}  // namespace
