// The physics the game uses: trigger and collision callbacks, ray casts,
// gravity and layer rules, on top of the current world's PhysicsWorld.
//
// Which pairs report (the rule the scene data is written for):
//   - Two colliders report only if at least one of them has a Rigidbody
//     (attached on its own object or an ancestor); kinematic bodies count.
//     Two static colliders never report, however they overlap.
//   - If either collider is a trigger, the pair sends OnTriggerEnter / Stay /
//     Exit(other) and nothing collides. Stay comes every physics step while
//     they overlap, from the step after the Enter.
//   - If neither is a trigger, the pair collides and sends OnCollisionEnter /
//     Exit(collision) only when at least one body is dynamic (not kinematic):
//     a kinematic body meets static and kinematic ones silently.
//   - Colliders of one body never report against each other, nor pairs whose
//     layers are set to ignore each other (IgnoreLayerCollision).
//   - Each call reaches every active, enabled Behaviour on the collider's own
//     object and, when that differs, on its Rigidbody's object.
//   - Enter and Exit come once per real change. A collider that leaves the
//     world (switched off, object deactivated or destroyed) ends its pairs: at
//     the next physics step both sides that still exist get the Exit, once.
//     `other` (and the Collision's fields) is null when the other collider has
//     been destroyed by then; check it before use in Exit handlers.
//   - Kinematic bodies are swept from their pose at the last step to the new
//     one, so a fast stroke that passes through a trigger in one step still
//     reports the Enter (and the Exit at the next step).
//
// Callbacks run inside the physics step, after every body has moved; they may
// move, create, switch off or destroy objects.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a ray or overlap query does with triggers. UseGlobal follows
// Physics::SetQueriesHitTriggers (true unless the game changes it).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// A ray cast's hit. The handles read as empty once the object is destroyed, so
// a hit kept for later (a touch's last hit) is safe to look at.
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point{0, 0, 0};   // world
    Vector3 normal{0, 0, 0};  // world, unit, facing the ray
    float distance = 0;       // from the ray's origin
    Ref<Rigidbody> rigidbody;
    Transform* transform() const;
    GameObject* gameObject() const;
};

struct ContactPoint {
    Vector3 point{0, 0, 0};   // world, between the two surfaces
    Vector3 normal{0, 0, 1};  // world, unit, from the other collider toward this one
    float separation = 0;     // negative while they interpenetrate
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Exit receive; every field describes the other side.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;  // empty on Exit
    // This side's velocity minus the other's, as they met (before the contact
    // was resolved).
    Vector3 relativeVelocity{0, 0, 0};
};

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The closest hit along the ray within maxDistance, on the layers in
    // layerMask. Triggers are hit too unless told otherwise (touch rays rely on
    // button and object triggers). A ray that starts inside a convex shape
    // does not hit that shape. `hit` may be null.
    static bool Raycast(const Ray& ray, RaycastHit* hit = nullptr, float maxDistance = Infinity,
                        uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                        float maxDistance = Infinity, uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              uint32_t layerMask = LayerMask::DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Metres per second²; (0, -9.81, 0) in a fresh world.
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    // Colliders on layers a and b neither collide nor report (a may equal b).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Pushes every change into the physics world now. Ray casts see transform
    // changes, layers and isTrigger at once; other collider and body settings
    // (size, radius, centre, mass...) from the next frame or physics step, or at
    // once after this call. The step itself always looks at everything.
    static void SyncTransforms();
};

}  // namespace eng
