// Ray casts: the closest hit and its record, length, layers, triggers, every
// shape, and casts that see this frame's moves.
#include <cmath>

#include "PhysicsFixture.h"

using namespace eng;
using namespace physics_test;

namespace {

class RaycastTest : public PhysicsTest {
protected:
    // Starts at y = 10, so a hit's distance is 10 minus the height of the surface.
    const Ray down{{0, 10, 0}, {0, -1, 0}};
};

TEST_F(RaycastTest, ClosestHitHasPointNormalDistanceAndBody) {
    BoxCollider* low = Box("low", {0, 0, 0}, {2, 2, 2}, false);
    // Set 0.3 aside, so the hit's x of 0 shows that the point lies on the ray and not at the box's
    // centre. The top face is at 4.5, hence the distance of 5.5.
    BoxCollider* high = Box("high", {0.3f, 4, 0}, {1, 1, 1}, true, Body::Kinematic);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, &hit));
    EXPECT_EQ(hit.collider, high) << "triggers are hit: touch rays rely on them";
    EXPECT_EQ(hit.rigidbody, high->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform(), high->transform());
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

    // With triggers ignored the ray passes through the upper box and reaches the top of the lower
    // one at y = 1, 9 away.
    ASSERT_TRUE(Physics::Raycast(down, &hit, Physics::Infinity, LayerMask::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, low);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);

    const std::vector<RaycastHit> all = Physics::RaycastAll(down);
    // Both boxes are reported, the nearest first.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, high);
    EXPECT_EQ(all[1].collider, low);
}

// A screen-sized touch blocker one unit deep sits behind a button three units
// nearer: the ray finds the button, and the blocker where its face really is.
TEST_F(RaycastTest, AHugeFlatBoxKeepsItsDepthAndLetsANearerBoxBeHit) {
    // The front face is at z = 8 - 0.5 = 7.5 and the button's is at 4.5. The error allowed below
    // is 0.06, far less than the 3 between them.
    BoxCollider* blocker = Box("blocker", {0, 0, 8}, {8000, 8000, 1}, true);
    BoxCollider* button = Box("button", {0, 0, 5}, {100, 100, 1}, true);
    const Ray ahead{{0, 0, -100}, {0, 0, 1}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ahead, &hit));
    EXPECT_EQ(hit.collider, button);
    // No step follows: the cast itself must notice that the button is gone and find the blocker
    // behind it.
    button->gameObject()->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ahead, &hit));
    EXPECT_EQ(hit.collider, blocker);
    EXPECT_NEAR(hit.point.z, 7.5f, 0.06f);
}

TEST_F(RaycastTest, LengthAndLayerMaskLimitTheCast) {
    BoxCollider* low = Box("low", {0, 0, 0}, {2, 2, 2}, false);
    BoxCollider* high = Box("high", {0, 4, 0}, {1, 1, 1}, false);
    high->gameObject()->SetLayer(Layer::UI);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(down, &hit, 5.4f)) << "the first face is 5.5 away";
    EXPECT_TRUE(Physics::Raycast(down, &hit, 5.6f));
    EXPECT_EQ(hit.collider, high);

    // The inverted mask takes in every layer but UI, so the nearer box does not block the ray.
    ASSERT_TRUE(Physics::Raycast(down, &hit, 100, ~LayerMask::GetMask("UI")));
    EXPECT_EQ(hit.collider, low);
    ASSERT_TRUE(Physics::Raycast(down, &hit, 100, 1u << Layer::UI));
    EXPECT_EQ(hit.collider, high);

    // The layers change on live colliders and no step follows, so the casts below must already
    // filter by the new ones.
    low->gameObject()->SetLayer(Layer::IgnoreRaycast);
    high->gameObject()->SetLayer(Layer::Default);
    EXPECT_TRUE(Physics::Raycast(down, &hit, 5.4f + 100, LayerMask::DefaultRaycastLayers));
    EXPECT_EQ(hit.collider, high);
    EXPECT_EQ(Physics::RaycastAll(down).size(), 1u) << "Ignore Raycast is skipped by default";

    // Three casts that can hit nothing: a direction of zero length, a cast of zero length, and a
    // ray that leads away from the boxes.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 10, 0}, {0, 0, 0}}, &hit)) << "no direction";
    EXPECT_FALSE(Physics::Raycast(down, &hit, 0));
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 10, 0}, {0, 1, 0}}, &hit)) << "pointing away";
}

TEST_F(RaycastTest, EveryShapeIsHitAtItsSurface) {
    struct Case {
        const char* name;
        // A plain function pointer. The lambdas in the table capture nothing, so they convert to
        // it.
        Collider* (*make)(GameObject*);
        float top;  // y of the shape's top at the ray's x = 0
    };
    const Case cases[] = {
        {"sphere", [](GameObject* g) -> Collider* { auto* s = g->AddComponent<SphereCollider>(); s->radius = 0.75f; return s; }, 0.75f},
        {"capsule", [](GameObject* g) -> Collider* {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->radius = 0.25f;
             // The height includes the round caps: a capsule of height 2 reaches 1.0 above its
             // centre, not 1.25.
             c->height = 2;
             return c;
         }, 1.0f},
        {"capsule along x", [](GameObject* g) -> Collider* {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->radius = 0.25f;
             c->height = 2;
             // Lies the capsule along x, so the surface under the ray is one radius up and the
             // height no longer matters.
             c->direction = 0;
             return c;
         }, 0.25f},
        {"hull", [](GameObject* g) -> Collider* {
             auto* m = g->AddComponent<MeshCollider>();
             // The fourth point is the peak, at x = z = 0, right under the ray.
             m->SetPoints({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 0.6f, 0}});
             return m;
         }, 0.6f},
        {"triangle", [](GameObject* g) -> Collider* {
             auto* m = g->AddComponent<MeshCollider>();
             // In this order of corners the triangle's own normal, (b - a) × (c - a), points down.
             // The hit is still expected to report +1, the side that faces the ray.
             m->SetTriangles({{-1, 0.2f, -1}, {1, 0.2f, -1}, {0, 0.2f, 1}}, {0, 1, 2});
             return m;
         }, 0.2f},
        {"flat button", [](GameObject* g) -> Collider* {
             auto* b = g->AddComponent<BoxCollider>();
             // The zero height must still give a surface to hit, at y = 0.
             b->size = {2, 0, 2};  // an interface collider has no depth
             return b;
         }, 0.0f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shapes of earlier cases stay in the world, so each case gets its own place, 20 further
        // along x, and its own ray.
        const Vector3 at(20.0f * n++, 0, 0);
        GameObject* go = GameObject::Create(c.name);
        go->transform()->SetPosition(at);
        Collider* col = c.make(go);
        RaycastHit hit;
        // The shape was made a moment ago and no step has run, so the cast also has to bring in
        // new colliders.
        ASSERT_TRUE(Physics::Raycast(Ray{at + Vector3(0, 10, 0), {0, -1, 0}}, &hit));
        EXPECT_EQ(hit.collider, col);
        EXPECT_NEAR(hit.point.y, c.top, 0.01f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 0.01f);
    }
}

// The mirror compares each collider's shape settings with what it built, for
// every kind of shape: a changed field takes effect at the next sync.
TEST_F(RaycastTest, ShapeSettingsChangedAtRunTimeAreSeen) {
    struct Case {
        const char* name;
        Collider* (*make)(GameObject*);
        void (*change)(Collider*);
        // For a centred shape this is half its height along y: a box grown from 1 to 3 high goes
        // from 0.5 to 1.5.
        float before, after;  // y of the shape's top under the ray, before and after the change
    };
    const Case cases[] = {
        {"box size", [](GameObject* g) -> Collider* { return g->AddComponent<BoxCollider>(); },
         [](Collider* c) { static_cast<BoxCollider*>(c)->size = {1, 3, 1}; }, 0.5f, 1.5f},
        {"sphere radius",
         [](GameObject* g) -> Collider* {
             auto* s = g->AddComponent<SphereCollider>();
             s->radius = 0.5f;
             return s;
         },
         [](Collider* c) { static_cast<SphereCollider*>(c)->radius = 0.8f; }, 0.5f, 0.8f},
        {"capsule height", [](GameObject* g) -> Collider* { return g->AddComponent<CapsuleCollider>(); },
         [](Collider* c) { static_cast<CapsuleCollider*>(c)->height = 3; }, 1.0f, 1.5f},
        {"capsule radius",
         [](GameObject* g) -> Collider* {
             auto* c = g->AddComponent<CapsuleCollider>();
             // An upright capsule's top depends on its height, so a new radius would not show
             // there. Lying along x, its top is the radius itself: 0.5, then 0.25.
             c->direction = 0;
             return c;
         },
         [](Collider* c) { static_cast<CapsuleCollider*>(c)->radius = 0.25f; }, 0.5f, 0.25f},
        {"capsule direction", [](GameObject* g) -> Collider* { return g->AddComponent<CapsuleCollider>(); },
         [](Collider* c) { static_cast<CapsuleCollider*>(c)->direction = 2; }, 1.0f, 0.5f},
        {"hull points",
         [](GameObject* g) -> Collider* {
             auto* m = g->AddComponent<MeshCollider>();
             m->SetPoints({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 0.6f, 0}});
             return m;
         },
         [](Collider* c) { static_cast<MeshCollider*>(c)->SetPoints({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 0.9f, 0}}); },
         0.6f, 0.9f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 at(20.0f * n++, 0, 0);
        GameObject* go = GameObject::Create(c.name);
        go->transform()->SetPosition(at);
        Collider* col = c.make(go);
        const Ray ray{at + Vector3(0, 10, 0), {0, -1, 0}};
        RaycastHit hit;
        // This cast makes the world build the shape with its old settings. Without it the change
        // would merely be part of the first build.
        ASSERT_TRUE(Physics::Raycast(ray, &hit));
        EXPECT_NEAR(hit.point.y, c.before, 0.01f);
        c.change(col);
        // The fields are plain data, and writing one tells the world nothing. The sync is what
        // compares them with the built shape.
        Physics::SyncTransforms();
        ASSERT_TRUE(Physics::Raycast(ray, &hit));
        EXPECT_NEAR(hit.point.y, c.after, 0.01f);
    }
}

TEST_F(RaycastTest, CastsSeeThisFramesMovesScalesAndRemovals) {
    // At x = 5 the box is clear of the ray, so the first cast misses and the later hit can come
    // only from the move.
    BoxCollider* box = Box("box", {5, 0, 0}, {1, 1, 1}, false);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(down, &hit));
    box->transform()->SetPosition({0, 0, 0});
    ASSERT_TRUE(Physics::Raycast(down, &hit)) << "moved by code, no step since";
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);

    // A scale of 4 on a height of 1 puts the top at 2.0. Like the move above, it is seen without a
    // sync.
    box->transform()->SetLocalScale({1, 4, 1});
    ASSERT_TRUE(Physics::Raycast(down, &hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);

    // Settings (not transforms) are looked at once a frame or on request.
    box->size = {1, 2, 1};
    // Size and scale multiply: 2 × 4 gives a height of 8 and a top at 4.0.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(down, &hit));
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);

    // Switching the object off and on takes it out of the casts and brings it back, again with no
    // step between.
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(down, &hit));
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(down, &hit));

    // A hit kept for later (a touch's last hit) reads empty once the object is gone.
    Destroy(box->gameObject());
    // Runs one frame so that the destroy is carried out.
    Frames(1);
    // The record still comes from the last successful cast. It is read before the final cast, so
    // an empty collider here is due to the object's end and not to a miss.
    EXPECT_FALSE(hit.collider);
    EXPECT_EQ(hit.transform(), nullptr);
    EXPECT_FALSE(Physics::Raycast(down, &hit));
}

TEST_F(RaycastTest, RayFromInsideAShapeSeesWhatIsBeyond) {
    // Spans y = 8 to 12, so the ray starts at its centre. It is a trigger, which casts hit by
    // default: being inside it is what makes the ray pass.
    Box("room", {0, 10, 0}, {4, 4, 4}, true);
    BoxCollider* floor = Box("floor", {0, 0, 0}, {2, 2, 2}, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, &hit));
    EXPECT_EQ(hit.collider, floor);
}

TEST_F(RaycastTest, CompoundChildrenAreHitOneByOne) {
    GameObject* root = GameObject::Create("cart");
    // One body on the root carries three child boxes that differ in trigger setting and layer. The
    // casts must judge each child by its own settings, not the body as a whole.
    auto* rb = root->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    BoxCollider* solid = Box("solid", {0, 0, 0}, {1, 1, 1}, false, Body::None, root->transform());
    BoxCollider* sensor = Box("sensor", {0, 3, 0}, {1, 1, 1}, true, Body::None, root->transform());
    BoxCollider* ui = Box("ui", {0, 6, 0}, {1, 1, 1}, false, Body::None, root->transform());
    ui->gameObject()->SetLayer(Layer::UI);
    RaycastHit hit;
    // Leaves out the UI box, whose top at 6.5 comes first, so the sensor below it is hit. The hit
    // names the child's collider but the root's body.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 20, 0}, {0, -1, 0}}, &hit, 100, ~(1u << Layer::UI)));
    EXPECT_EQ(hit.collider, sensor);
    EXPECT_EQ(hit.rigidbody, rb);
    // Now the sensor is passed as well, for being a trigger, and the ray reaches the lowest box.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 20, 0}, {0, -1, 0}}, &hit, 100, ~(1u << Layer::UI),
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, solid);
    // With the default settings all three children are reported, each as its own hit, although
    // they share one body.
    EXPECT_EQ(Physics::RaycastAll(Ray{{0, 20, 0}, {0, -1, 0}}).size(), 3u);
}

}  // namespace
