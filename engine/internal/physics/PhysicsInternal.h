// What the physics sources share about the Bullet side: the proxies that tie
// our components to Bullet objects, and the world's private state. Only the
// engine/physics sources include this; it pulls in Bullet.
//
// Mapping:
//   - a Rigidbody is one btRigidBody whose shape is a compound of the solid
//     (non-trigger) colliders attached to it, each a child at its pose relative
//     to the body;
//   - a trigger collider is a btCollisionObject of its own (no contact
//     response), placed from its transform every step, body or not;
//   - a static solid collider is a static btCollisionObject of its own.
// Every Bullet object's user pointer is the Proxy it belongs to; every shape's
// user pointer is its ColliderProxy, so a compound child resolves to a collider.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace eng::physics_detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform PoseOf(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// Contacts closer than this count as touching for solid pairs (metres).
inline constexpr float kContactOffset = 0.01f;

struct BodyProxy;

struct Proxy {
    enum class Kind { Collider, Body };
    explicit Proxy(Kind k) : kind(k) {}
    Kind kind;
};

// A shape and the data Bullet keeps pointers into.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    bool convex = false;
};

// Builds the shape a collider describes at a (positive) world scale; empty for
// a mesh without points. `onBody`: hollow meshes become hulls.
BuiltShape BuildShape(const Collider::ShapeDesc& desc, const Vector3& scale, bool onBody);
bool SameShape(const Collider::ShapeDesc& a, const Collider::ShapeDesc& b);

struct ColliderProxy : Proxy {
    ColliderProxy() : Proxy(Kind::Collider) {}
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's own (a component stays on its object)
    // The collider's class, so that the sync compares the simple shapes'
    // settings directly instead of asking for a description (every collider,
    // every step).
    enum class Form { Box, Sphere, Capsule, Other } form = Form::Other;
    ObjectId id;
    size_t index = 0;  // in Impl::colliders

    BodyProxy* body = nullptr;  // the body it moves with
    bool attachDirty = true;    // find the body again at the next sync
    bool rebuild = true;        // shape or kind changed: build again
    Transform* lastParent = nullptr;

    // What was built.
    Collider::ShapeDesc desc;
    Vector3 center{0, 0, 0};
    Vector3 scale{1, 1, 1};
    bool trigger = false;
    int layer = 0;
    BuiltShape shape;
    std::unique_ptr<btCollisionObject> object;  // triggers and static solids
    bool inCompound = false;  // part of its body's shape (a compound child, or the shape itself)

    Matrix4 matrix{0.0f};  // transform matrix the pose was taken from
    bool hasMatrix = false;
    uint64_t version = 0;  // the transform's pose version when `matrix` was last found true
    btTransform pose = btTransform::getIdentity();   // world pose of the shape
    btTransform local = btTransform::getIdentity();  // relative to the body, in its shape
    btTransform sweepFrom = btTransform::getIdentity();
    bool hasSweepFrom = false;
};

struct BodyProxy : Proxy {
    BodyProxy() : Proxy(Kind::Body) {}
    Rigidbody* rb = nullptr;
    ObjectId id;
    size_t index = 0;  // in Impl::bodies

    // The body's shape: its one solid collider's shape itself when that sits at
    // the body's origin (most debris), else a compound of all of them.
    std::unique_ptr<btCompoundShape> compound;
    bool direct = false;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> solids;    // compound children, in child order
    std::vector<ColliderProxy*> triggers;  // attached triggers (objects of their own)
    bool compoundDirty = true;
    bool inWorld = false;
    uint32_t layers = 0;  // layer bits of the solids

    // Settings as built.
    bool kinematic = false;
    float mass = 1;
    float drag = -1, angularDrag = -1, dragStep = -1;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Matrix4 matrix{0.0f};
    bool hasMatrix = false;
    uint64_t version = 0;  // as ColliderProxy::version
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition{0, 0, 0};
    Quaternion moveRotation{1, 0, 0, 0};
    Vector3 pendingForce{0, 0, 0}, pendingTorque{0, 0, 0}, pendingTorqueImpulse{0, 0, 0};
    Vector3 stepVelocity{0, 0, 0};  // linear velocity before the step (contact reports)

    bool dynamic() const { return !kinematic; }
};

// One touching pair, a < b by id.
struct Touch {
    uint64_t keyA = 0, keyB = 0;
    bool trigger = false;
    Ref<Collider> a, b;
    Ref<GameObject> objA, objB;          // the colliders' objects
    Ref<GameObject> bodyObjA, bodyObjB;  // their bodies' objects (may be the same)
    Ref<Rigidbody> rbA, rbB;
    Vector3 velA{0, 0, 0}, velB{0, 0, 0};
    uint32_t contactBegin = 0, contactCount = 0;  // this step's points (solid pairs)
};

inline uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

// Bullet keeps pools of contact manifolds and pair algorithms, 4,096 of each by
// default, made and touched whole when the world is built (4.4 MB). A stage
// has a few dozen pairs at most (the 25-level autoplay peaks at 25 manifolds
// and 43 pairs); past the pools Bullet allocates each one on its own.
inline btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

// Bullet's dispatcher, knowing whose world it serves (for the trigger test).
struct Dispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    PhysicsWorld::Impl* impl = nullptr;
};

// Whether two boxes (half extents, centred on their poses) overlap by more
// than nothing: the separating-axis test of oriented boxes.
bool BoxesOverlap(const btTransform& a, const btVector3& halfA, const btTransform& b, const btVector3& halfB);

}  // namespace eng::physics_detail

namespace eng {

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config{physics_detail::SmallPools()};
    physics_detail::Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<physics_detail::ColliderProxy>> colliders;
    std::vector<std::unique_ptr<physics_detail::BodyProxy>> bodies;
    bool attachmentsDirty = false;
    // A collider waits for its body to be found (new, or its body left), and the
    // parent stamp the attachments were last found at.
    bool attachPending = false;
    uint64_t attachedParents = 0;
    bool structureDirty = false;  // something to build before the next query
    uint64_t syncedStamp = ~0ull;
    uint64_t syncedFrame = ~0ull;
    float fixedStep = 0.02f;
    bool stepping = false;

    Vector3 gravity{0, -9.81f, 0};
    uint32_t collidesWith[32];  // per layer: the layers it collides with

    std::vector<physics_detail::Touch> touching;  // last step's pairs, sorted
    // Kept between steps so that delivering contacts allocates nothing.
    std::vector<physics_detail::Touch> scratchNow, scratchBefore;
    std::vector<Ref<Behaviour>> scratchReceivers;
    // The triggers' objects, for sweeps of solid shapes (which meet nothing
    // else); listed again after a collider object was built or dropped.
    std::vector<const btCollisionObject*> sweepTriggers;
    bool sweepTriggersStale = true;
    // Box triggers found overlapping in this step's pair pass: a trigger only
    // asks whether, so these pairs skip Bullet's contact points.
    std::vector<std::pair<physics_detail::ColliderProxy*, physics_detail::ColliderProxy*>> triggerOverlaps;

    // Boxes of awake objects moved by the sync before a step: Bullet refreshes
    // every awake object's box at the start of the step anyway, so they wait
    // for it unless a sweep needs them sooner. Queries refresh at once.
    bool deferAabbs = false;
    std::vector<btCollisionObject*> staleAabbs;
    void RefreshAabb(btCollisionObject* o);
    void FlushAabbs();

    // Sync (PhysicsSync.cpp)
    void Sync(bool forStep);
    void ResolveAttachments();
    void BuildCollider(physics_detail::ColliderProxy* p);
    void DropColliderObject(physics_detail::ColliderProxy* p);
    void DetachFromBody(physics_detail::ColliderProxy* p);
    void TakeOutOfBodyShape(physics_detail::ColliderProxy* p);
    void BuildBody(physics_detail::BodyProxy* b);
    void RebuildCompound(physics_detail::BodyProxy* b);
    void ApplyBodySettings(physics_detail::BodyProxy* b);
    void AddBodyToWorld(physics_detail::BodyProxy* b);
    void RemoveBodyFromWorld(physics_detail::BodyProxy* b);
    void PushBody(physics_detail::BodyProxy* b);
    void PushCollider(physics_detail::ColliderProxy* p);
    void Pull();
    void WakeBodiesIn(const btVector3& lo, const btVector3& hi);
    void RepairAll();
    void CleanPairs(btCollisionObject* o);

    // Pair rules (PhysicsWorld.cpp)
    bool LayersCollide(int a, int b) const { return (collidesWith[a & 31] >> (b & 31)) & 1u; }
    bool Reports(const physics_detail::ColliderProxy* a, const physics_detail::ColliderProxy* b) const;
    physics_detail::ColliderProxy* Resolve(const btCollisionObject* o, int childIndex) const;

    // Contacts (PhysicsContacts.cpp)
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    void Sweep(std::vector<physics_detail::Touch>& swept);
    void CollectAndDeliver(std::vector<physics_detail::Touch>& swept);

    void SyncForQuery();
};

}  // namespace eng
