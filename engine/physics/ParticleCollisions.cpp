// Particles that touch colliders (ParticleSystem::collision). Once a frame,
// after the particles have moved: one broadphase query per colliding system
// (the box around all its particles) finds the colliders on its layers near
// them, and each particle is tested against those colliders' world boxes.
// Quick sprays of a few dozen particles cost one tree walk when nothing is near.
//
// The colliders are where the last physics step left them (at most a frame
// behind): pushing every moved transform into the world once more each frame
// would cost more than all the sprays, and a spray cannot tell a frame's lag.
#include <algorithm>
#include <vector>

#include "engine/internal/physics/PhysicsInternal.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"

namespace eng {

using namespace physics_detail;

namespace {

// A collider near a system, with the world box of its shape.
struct Near {
    ColliderProxy* proxy;
    btVector3 lo, hi;
};

struct NearCallback final : btBroadphaseAabbCallback {
    uint32_t mask = 0;
    std::vector<Near>* out = nullptr;

    bool OnLayer(const ColliderProxy* p) const {
        const Collider* c = p ? p->collider : nullptr;
        return c && c->gameObject() && ((mask >> (c->gameObject()->layer() & 31)) & 1u);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* base = o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
        if (!base) return true;
        if (base->kind == Proxy::Kind::Collider) {
            auto* p = static_cast<ColliderProxy*>(const_cast<Proxy*>(base));
            if (!OnLayer(p) || !p->object) return true;
            Near n{p, {}, {}};
            p->object->getCollisionShape()->getAabb(p->object->getWorldTransform(), n.lo, n.hi);
            out->push_back(n);
            return true;
        }
        const auto* b = static_cast<const BodyProxy*>(base);
        if (!b->body) return true;
        for (ColliderProxy* p : b->solids) {
            if (!OnLayer(p) || !p->shape.shape) continue;
            Near n{p, {}, {}};
            p->shape.shape->getAabb(b->body->getWorldTransform() * p->local, n.lo, n.hi);
            out->push_back(n);
        }
        return true;
    }
};

struct Hit {
    Ref<ParticleSystem> system;
    Ref<GameObject> systemObject;
    Ref<Collider> collider;
};

void Tell(GameObject* go, GameObject* other) {
    if (!go || !go->activeInHierarchy()) return;
    for (Behaviour* b : go->GetComponents<Behaviour>())
        if (b->isActiveAndEnabled()) b->OnParticleCollision(other);
}

}  // namespace

void PhysicsWorld::ReportParticleCollisions() {
    std::vector<Hit> hits;
    std::vector<Near> near;
    for (ParticleSystem* ps : ParticleSystem::All()) {
        if (!ps->collision || ps->particleCount() == 0 || !ps->isActiveAndEnabled()) continue;
        const auto& parts = ps->particles();
        Vector3 lo(1e30f), hi(-1e30f);
        float reach = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].age >= parts[i].lifetime) continue;
            const Vector3 p = ps->ParticleWorldPosition(i);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            reach = std::max(reach, parts[i].size * 0.5f);
        }
        if (lo.x > hi.x) continue;
        near.clear();
        NearCallback cb;
        cb.mask = ps->collidesWith;
        cb.out = &near;
        impl_->broadphase.aabbTest(ToBt(lo - Vector3(reach)), ToBt(hi + Vector3(reach)), cb);
        for (const Near& n : near) {
            bool touched = false;
            for (size_t i = 0; i < parts.size(); ++i) {
                if (parts[i].age >= parts[i].lifetime) continue;
                const Vector3 p = ps->ParticleWorldPosition(i);
                const float r = parts[i].size * 0.5f;
                if (p.x + r < n.lo.x() || p.x - r > n.hi.x() || p.y + r < n.lo.y() || p.y - r > n.hi.y() ||
                    p.z + r < n.lo.z() || p.z - r > n.hi.z())
                    continue;
                touched = true;
                if (ps->collisionKillsParticles) ps->KillParticle(i);
            }
            if (touched) hits.push_back({ps, ps->gameObject(), n.proxy->collider});
        }
    }
    // Delivered after the walk: a handler may destroy the system, the collider
    // or whole objects, and the registry must not change under the loop.
    for (const Hit& h : hits) {
        Collider* c = h.collider.Get();
        GameObject* systemObject = h.systemObject.Get();
        if (!c || !systemObject) continue;
        GameObject* go = c->gameObject();
        Tell(go, systemObject);
        if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != go) Tell(rb->gameObject(), systemObject);
        if (h.system.Get() && h.collider.Get()) Tell(systemObject, go);
    }
}

}  // namespace eng
