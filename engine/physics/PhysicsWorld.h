// The physics world of one World, on Bullet (kept out of this header). The
// application installs it; a test that builds a bare World calls InstallPhysics.
//
// One fixed step, in order:
//   1. push: colliders and bodies registered or changed since the last step are
//      (re)built; static colliders and kinematic bodies whose transforms moved
//      are placed where their transforms are; a dynamic body whose transform
//      was set by code is teleported there;
//   2. sweep: kinematic colliders that moved are swept from their last pose to
//      the new one, so fast strokes cannot pass through a trigger unseen;
//   3. step the simulation by the fixed step (0.02 s usually);
//   4. pull: dynamic bodies' poses are written into their transforms;
//   5. contacts: the pairs touching now are compared with the last step's and
//      the Enter / Stay / Exit callbacks are delivered (rules in Physics.h).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace eng {

class Collider;
class Rigidbody;

class PhysicsWorld final : public WorldService {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of the current world, or null when it has none.
    static PhysicsWorld* Current();

    // One fixed step of `seconds` (the installed system passes Time's fixed step).
    void Step(float seconds);
    // Pushes registrations and transform changes into Bullet without stepping.
    void SyncTransforms();

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, uint32_t layerMask,
                 QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                       QueryTriggerInteraction triggers);

    // Tells colliders and particle systems whose particles touched them this
    // frame (ParticleSystem::collision). The installed system calls it once a
    // frame in the late phase, after every particle has moved.
    void ReportParticleCollisions();

    // Counts, for tests and the debug display.
    size_t ColliderCount() const;
    size_t BodyCount() const;
    size_t TouchingPairCount() const;

    // The last ray casts, for the debug drawing; kept only while switched on.
    struct LoggedRay {
        Vector3 from{0, 0, 0};
        Vector3 to{0, 0, 0};  // the nearest hit, or as far as the ray went (at most 100 units)
        bool hit = false;
        uint64_t frame = 0;  // the world's frame count when it was cast
    };
    static constexpr size_t kRayLogSize = 64;
    void SetRayLogEnabled(bool on);
    const std::deque<LoggedRay>& RayLog() const { return rayLog_; }

    // Called by the components.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);

    struct Impl;

private:
    friend class Rigidbody;
    World& world_;
    std::unique_ptr<Impl> impl_;
    bool queriesHitTriggers_ = true;
    bool logRays_ = false;
    std::deque<LoggedRay> rayLog_;
    void LogRay(const Vector3& from, const Vector3& dir, float length, const RaycastHit* nearest);
};

// Adds the physics service and its fixed-step system to a world.
void InstallPhysics(World& world);

}  // namespace eng
