// Ray casts and the Physics facade over the current world's PhysicsWorld.
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/internal/physics/PhysicsInternal.h"

namespace eng {

using namespace physics_detail;

namespace {

// One hit as Bullet reports it: fraction runs from 0 to 1 along the cast segment, and the normal
// is in world space but not yet normalised or turned toward the ray. MakeHit does both.
struct RayHitRecord {
    ColliderProxy* proxy = nullptr;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
};

// Collects hits one collider at a time: a body's children may sit on different
// layers and differ in being triggers, so the filter runs per hit, not per object.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorld::Impl* i, uint32_t m, bool t, bool a) : impl(i), mask(m), triggers(t), all(a) {}
    const PhysicsWorld::Impl* impl;
    uint32_t mask;
    bool triggers;
    bool all;
    // Filled when `all` is false; otherwise the hits go to the list below and this stays empty.
    RayHitRecord best;
    std::vector<RayHitRecord> hits;

    // Layer and trigger flag are read live: a cast right after SetLayer must see it.
    bool Accept(const ColliderProxy* p) const {
        if (!p) return false;
        const Collider* c = p->collider;
        // Masking with 31 keeps the shift within the 32 bits of the mask. Layer 8, for instance,
        // passes when bit 8 (0x100) is set.
        return ((mask >> (c->gameObject()->layer() & 31)) & 1u) && (triggers || !c->isTrigger);
    }
    // Early filter per Bullet object. A collider with its own object can be judged here, but a
    // body may mix layers, so it is only refused when it has no solids; addSingleResult then
    // judges the child that was hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* base = o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
        if (!base) return false;
        if (base->kind == Proxy::Kind::Collider) return Accept(static_cast<const ColliderProxy*>(base));
        return !static_cast<const BodyProxy*>(base)->solids.empty();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child's index in m_triangleIndex; -1 means the
        // hit came without such detail.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* p = impl->Resolve(r.m_collisionObject, child);
        // Returning the fraction unchanged leaves the ray at its present length, so a filtered
        // collider does not hide what lies behind it.
        if (!Accept(p)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The closest fraction is not lowered in this mode, since Bullet would then skip the hits
        // farther along.
        if (all) {
            hits.push_back({p, r.m_hitFraction, n});
            return m_closestHitFraction;
        }
        // Lowering the fraction lets Bullet skip anything farther away. On an exact tie the first
        // hit reported stays.
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = {p, r.m_hitFraction, n};
        }
        return m_closestHitFraction;
    }
};

// Expects a record with a proxy, a unit `dir` and the same `length` the segment was built with: a
// fraction of 0.25 on a 40-unit cast gives distance 10.
RaycastHit MakeHit(const RayHitRecord& h, const Vector3& origin, const Vector3& dir, float length) {
    RaycastHit out;
    out.collider = h.proxy->collider;
    out.rigidbody = h.proxy->body ? h.proxy->body->rb : nullptr;
    out.distance = h.fraction * length;
    out.point = origin + dir * out.distance;
    Vector3 n = FromBt(h.normal);
    const float len = glm::length(n);
    // A zero normal cannot be normalised, so the hit is taken to face straight back along the ray.
    n = len > 0 ? n / len : -dir;
    if (glm::dot(n, dir) > 0) n = -n;  // a triangle seen from behind
    out.normal = n;
    return out;
}

bool HitsTriggers(const PhysicsWorld& pw, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && pw.queriesHitTriggers());
}

}  // namespace

// ---------------------------------------------------------------- casting

namespace {

// Bullet casts segments: an endless ray is cut where the world's contents end.
float RayLength(btBroadphaseInterface& bp, const Vector3& origin, float maxDistance) {
    btVector3 lo, hi;
    bp.getBroadphaseAabb(lo, hi);
    // Nothing inside the box is farther from the origin than its farthest corner. If that is 30
    // away, an endless ray becomes 31 long, the extra unit keeping the end clear of the contents,
    // while a maxDistance of 10 stays 10.
    float reach = 0;
    for (int i = 0; i < 8; ++i) {
        const btVector3 corner(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
        reach = std::max(reach, (corner - ToBt(origin)).length());
    }
    return std::min(maxDistance, reach + 1.0f);
}

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    const float dl = glm::length(ray.direction);
    // The negated comparisons also reject NaN. An infinite maxDistance is allowed because
    // RayLength cuts it, but an infinite direction could not be normalised.
    if (!(maxDistance > 0) || !(dl > 0) || !std::isfinite(dl)) return false;
    const Vector3 dir = ray.direction / dl;
    // Must come before RayLength, which reads the broadphase's extent, as well as before the cast.
    impl_->SyncForQuery();
    const float length = RayLength(impl_->broadphase, ray.origin, maxDistance);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    RayCallback cb(impl_.get(), layerMask, HitsTriggers(*this, triggers), false);
    impl_->dynamics->rayTest(from, to, cb);
    // On a miss the caller's `hit` is left as it was.
    if (!cb.best.proxy) {
        if (logRays_) LogRay(ray.origin, dir, length, nullptr);
        return false;
    }
    const RaycastHit h = MakeHit(cb.best, ray.origin, dir, length);
    if (logRays_) LogRay(ray.origin, dir, length, &h);
    if (hit) *hit = h;
    return true;
}

void PhysicsWorld::SetRayLogEnabled(bool on) {
    logRays_ = on;
    // Switching the log off also discards the rays recorded so far.
    if (!on) rayLog_.clear();
}

void PhysicsWorld::LogRay(const Vector3& from, const Vector3& dir, float length, const RaycastHit* nearest) {
    LoggedRay r;
    r.from = from;
    r.hit = nearest != nullptr;
    // A miss is recorded with at most 100 units of its length, so a 5000-unit cast ends at 100 in
    // the log; a hit ends at its point.
    r.to = nearest ? nearest->point : from + dir * std::min(length, 100.0f);
    r.frame = world_.time().frameCount;
    rayLog_.push_back(r);
    // Each call adds one entry, so removing one from the front is enough to hold the limit.
    if (rayLog_.size() > kRayLogSize) rayLog_.pop_front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    const float dl = glm::length(ray.direction);
    if (!(maxDistance > 0) || !(dl > 0) || !std::isfinite(dl)) return out;
    const Vector3 dir = ray.direction / dl;
    impl_->SyncForQuery();
    const float length = RayLength(impl_->broadphase, ray.origin, maxDistance);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    RayCallback cb(impl_.get(), layerMask, HitsTriggers(*this, triggers), true);
    impl_->dynamics->rayTest(from, to, cb);
    // A mesh reports each triangle it crosses: keep the nearest per collider.
    std::unordered_map<const ColliderProxy*, RayHitRecord> nearest;
    // Three hits on one collider at fractions 0.6, 0.2 and 0.4 leave just the one at 0.2.
    for (const RayHitRecord& h : cb.hits) {
        auto [it, fresh] = nearest.emplace(h.proxy, h);
        if (!fresh && h.fraction < it->second.fraction) it->second = h;
    }
    // The map's iteration order is unspecified; the sort below is what puts the hits in order.
    for (const auto& [p, h] : nearest) out.push_back(MakeHit(h, ray.origin, dir, length));
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        // Equal distances are ordered by handle index, so the result does not depend on the map's
        // order.
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider.Id().index < b.collider.Id().index;
    });
    // Relies on the sort: the front element is the nearest hit, and the log gets a single ray per
    // call.
    if (logRays_) LogRay(ray.origin, dir, length, out.empty() ? nullptr : &out.front());
    return out;
}

// ------------------------------------------------------------ the facade

Transform* RaycastHit::transform() const {
    // Looked up through the handle on each call, so a stored hit gives null once its collider is
    // destroyed.
    Collider* c = collider.Get();
    return c ? c->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.Get();
    return c ? c->gameObject() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* pw = PhysicsWorld::Current();
    // With no current world this reports a miss and leaves `hit` untouched.
    return pw && pw->Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* pw = PhysicsWorld::Current();
    return pw ? pw->RaycastAll(ray, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

Vector3 Physics::gravity() {
    PhysicsWorld* pw = PhysicsWorld::Current();
    // Without a world, callers get the same value a fresh world starts with.
    return pw ? pw->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& g) {
    // Without a current world the value is dropped, not kept for a world created later; the other
    // setters here behave the same way.
    if (PhysicsWorld* pw = PhysicsWorld::Current()) pw->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* pw = PhysicsWorld::Current()) pw->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* pw = PhysicsWorld::Current();
    return pw && pw->GetIgnoreLayerCollision(a, b);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* pw = PhysicsWorld::Current();
    // Reads true without a world, matching the default.
    return !pw || pw->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* pw = PhysicsWorld::Current()) pw->SetQueriesHitTriggers(hit);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* pw = PhysicsWorld::Current()) pw->SyncTransforms();
}

}  // namespace eng
