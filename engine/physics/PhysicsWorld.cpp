// The physics service: Bullet's world, the components' registrations, the pair
// rules and the fixed step. Building and placing Bullet objects is in
// PhysicsSync.cpp, contacts and callbacks in PhysicsContacts.cpp, ray casts in
// Physics.cpp.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/internal/physics/PhysicsInternal.h"

namespace eng {

using namespace physics_detail;

namespace {

bool MasksCollide(const uint32_t* collidesWith, uint32_t a, uint32_t b) {
    for (uint32_t bits = a; bits; bits &= bits - 1) {
        const int layer = __builtin_ctz(bits);
        if (collidesWith[layer] & b) return true;
    }
    return false;
}

// Which Bullet objects may form a pair at all. The exact rule, per collider, is
// Impl::Reports; this is its cheaper form at the level of Bullet objects, so
// that pairs which can never report are not even looked at.
struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld::Impl* i) : impl(i) {}
    const PhysicsWorld::Impl* impl;

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        auto* a = o0 ? static_cast<const Proxy*>(o0->getUserPointer()) : nullptr;
        auto* b = o1 ? static_cast<const Proxy*>(o1->getUserPointer()) : nullptr;
        if (!a || !b) return false;
        if (a->kind == Proxy::Kind::Collider && b->kind == Proxy::Kind::Body) std::swap(a, b);
        const uint32_t* cw = impl->collidesWith;
        if (a->kind == Proxy::Kind::Body) {
            auto* ba = static_cast<const BodyProxy*>(a);
            if (ba->solids.empty()) return false;
            if (b->kind == Proxy::Kind::Body) {
                auto* bb = static_cast<const BodyProxy*>(b);
                if (ba == bb || bb->solids.empty() || (ba->kinematic && bb->kinematic)) return false;
                return MasksCollide(cw, ba->layers, bb->layers);
            }
            auto* c = static_cast<const ColliderProxy*>(b);
            if (c->body == ba) return false;
            if (!c->trigger && ba->kinematic) return false;  // kinematic meets static silently
            return MasksCollide(cw, ba->layers, 1u << (c->layer & 31));
        }
        auto* ca = static_cast<const ColliderProxy*>(a);
        auto* cb = static_cast<const ColliderProxy*>(b);
        if (!ca->body && !cb->body) return false;  // two static colliders never report
        if (!ca->trigger && !cb->trigger) return false;
        if (ca->body && ca->body == cb->body) return false;
        return impl->LayersCollide(ca->layer, cb->layer);
    }
};

}  // namespace

// ------------------------------------------------------------------ Impl

namespace {
// Bullet refreshes the box of every awake object at each step. Triggers never
// sleep, and kinematic bodies and triggers move only when the sync moves them:
// their boxes are refreshed when they are marked, dynamic bodies every step.
struct DynamicsWorld final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            const bool marked = o->getUserIndex3() != 0;
            o->setUserIndex3(0);
            if (!o->isActive()) continue;
            if (o->isStaticOrKinematicObject() && !marked) continue;
            updateSingleAabb(o);
        }
    }
};
}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    dynamics = std::make_unique<DynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    dispatcher.impl = this;
    dispatcher.setNearCallback(&Impl::NearCallback);
    dynamics->setGravity(ToBt(gravity));
    // Bullet would refresh every object's bounding box every step; the sync
    // refreshes the ones we moved, and Bullet still does the awake bodies.
    dynamics->setForceUpdateAllAabbs(false);
    broadphase.m_deferedcollide = true;
    dynamics->getSolverInfo().m_numIterations = 6;
    filter = std::make_unique<PairFilter>(this);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    std::fill(std::begin(collidesWith), std::end(collidesWith), 0xFFFFFFFFu);
}

PhysicsWorld::Impl::~Impl() {
    for (auto& p : colliders) {
        if (p->object) dynamics->removeCollisionObject(p->object.get());
        p->collider->proxy_ = nullptr;
        p->collider->world_ = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) dynamics->removeRigidBody(b->body.get());
        b->rb->proxy_ = nullptr;
        b->rb->world_ = nullptr;
    }
    bodies.clear();
    colliders.clear();
    dynamics.reset();
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(nullptr);
}

bool PhysicsWorld::Impl::Reports(const ColliderProxy* a, const ColliderProxy* b) const {
    if (a->body && a->body == b->body) return false;
    if (!a->body && !b->body) return false;
    if (!a->trigger && !b->trigger) {
        const bool dynamic = (a->body && a->body->dynamic()) || (b->body && b->body->dynamic());
        if (!dynamic) return false;
    }
    return LayersCollide(a->layer, b->layer);
}

ColliderProxy* PhysicsWorld::Impl::Resolve(const btCollisionObject* o, int childIndex) const {
    auto* base = o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr;
    if (!base) return nullptr;
    if (base->kind == Proxy::Kind::Collider) return static_cast<ColliderProxy*>(base);
    auto* b = static_cast<BodyProxy*>(base);
    if (b->direct) return b->solids.empty() ? nullptr : b->solids[0];
    if (childIndex >= 0 && childIndex < b->compound->getNumChildShapes())
        return static_cast<ColliderProxy*>(b->compound->getChildShape(childIndex)->getUserPointer());
    return b->solids.size() == 1 ? b->solids[0] : nullptr;
}

void PhysicsWorld::Impl::CleanPairs(btCollisionObject* o) {
    if (o && o->getBroadphaseHandle())
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), &dispatcher);
}

void PhysicsWorld::Impl::RepairAll() {
    // Bullet looks for new pairs only when a box moves or joins, so a rule that
    // now allows a pair between two resting objects needs them to join again.
    for (auto& p : colliders)
        if (p->object) {
            dynamics->removeCollisionObject(p->object.get());
            dynamics->addCollisionObject(p->object.get(), btBroadphaseProxy::DefaultFilter,
                                         btBroadphaseProxy::AllFilter);
        }
    for (auto& b : bodies)
        if (b->inWorld) {
            RemoveBodyFromWorld(b.get());
            AddBodyToWorld(b.get());
        }
}

void PhysicsWorld::Impl::SyncForQuery() {
    if (structureDirty || attachmentsDirty || syncedStamp != Transform::ChangeStamp() ||
        syncedFrame != owner.world_.time().frameCount)
        Sync(false);
}

// ------------------------------------------------------------ the service

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    World* w = World::Current();
    return w ? w->GetService<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->proxy_) return;
    auto p = std::make_unique<ColliderProxy>();
    p->collider = c;
    p->transform = c->transform();
    using Form = ColliderProxy::Form;
    p->form = dynamic_cast<BoxCollider*>(c)       ? Form::Box
              : dynamic_cast<SphereCollider*>(c)  ? Form::Sphere
              : dynamic_cast<CapsuleCollider*>(c) ? Form::Capsule
                                                  : Form::Other;
    p->id = c->GetInstanceId();
    p->index = impl_->colliders.size();
    p->lastParent = c->transform() ? c->transform()->Parent() : nullptr;
    c->proxy_ = p.get();
    c->world_ = this;
    impl_->colliders.push_back(std::move(p));
    impl_->attachPending = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    ColliderProxy* p = c->proxy_;
    if (!p) return;
    impl_->DetachFromBody(p);
    impl_->DropColliderObject(p);
    auto& list = impl_->colliders;
    const size_t i = p->index;
    c->proxy_ = nullptr;
    c->world_ = nullptr;
    if (i < list.size() && list[i].get() == p) {
        std::swap(list[i], list.back());
        list[i]->index = i;
        list.pop_back();
    }
    impl_->structureDirty = true;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->proxy_) return;
    auto b = std::make_unique<BodyProxy>();
    b->rb = rb;
    b->id = rb->GetInstanceId();
    b->index = impl_->bodies.size();
    rb->proxy_ = b.get();
    rb->world_ = this;
    impl_->bodies.push_back(std::move(b));
    impl_->attachmentsDirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    BodyProxy* b = rb->proxy_;
    if (!b) return;
    if (b->inWorld) {
        // Keep the motion for when the body comes back.
        rb->velocity_ = FromBt(b->body->getLinearVelocity());
        rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
        rb->sleeping_ = b->body->getActivationState() == ISLAND_SLEEPING;
    }
    // Its colliders become static (or join a body further up) at the next sync.
    const std::vector<ColliderProxy*> attached = [&] {
        std::vector<ColliderProxy*> v = b->solids;
        v.insert(v.end(), b->triggers.begin(), b->triggers.end());
        return v;
    }();
    for (ColliderProxy* p : attached) {
        impl_->DetachFromBody(p);
        impl_->DropColliderObject(p);
        p->rebuild = true;
        p->attachDirty = true;
    }
    impl_->attachPending = true;
    impl_->RemoveBodyFromWorld(b);
    auto& list = impl_->bodies;
    const size_t i = b->index;
    rb->proxy_ = nullptr;
    rb->world_ = nullptr;
    if (i < list.size() && list[i].get() == b) {
        std::swap(list[i], list.back());
        list[i]->index = i;
        list.pop_back();
    }
    impl_->attachmentsDirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::Step(float seconds) {
    Impl& m = *impl_;
    if (m.stepping) {
        Log::Error("PhysicsWorld::Step called while a step is running; ignored");
        return;
    }
    if (!(seconds > 0)) return;
    m.stepping = true;
    m.fixedStep = seconds;
    m.Sync(true);

    std::vector<Touch> swept;
    m.Sweep(swept);
    // Only kinematic bodies are swept; a dynamic body's colliders do not keep
    // their poses up to date, so one that turns kinematic starts afresh.
    for (auto& p : m.colliders) {
        p->sweepFrom = p->pose;
        p->hasSweepFrom = p->shape.shape != nullptr && p->body && p->body->kinematic;
    }

    for (auto& bp : m.bodies) {
        BodyProxy& b = *bp;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        if (b.kinematic) {
            b.stepVelocity = Vector3(0);
            continue;
        }
        if (b.pendingForce != Vector3(0) || b.pendingTorque != Vector3(0) || b.pendingTorqueImpulse != Vector3(0)) {
            body.applyCentralForce(ToBt(b.pendingForce));
            body.applyTorque(ToBt(b.pendingTorque));
            body.applyTorqueImpulse(ToBt(b.pendingTorqueImpulse));
            body.activate(true);
            b.pendingForce = b.pendingTorque = b.pendingTorqueImpulse = Vector3(0);
        }
        const float maxSpin = std::max(0.0f, b.rb->maxAngularVelocity);
        const btScalar spin = body.getAngularVelocity().length();
        if (spin > maxSpin) body.setAngularVelocity(body.getAngularVelocity() * (maxSpin / spin));
        b.stepVelocity = FromBt(body.getLinearVelocity());
    }

    m.triggerOverlaps.clear();
    // A trigger pair that Bullet handles (not two boxes) must have its contact
    // points found afresh each step. Bullet keeps contact points from step to
    // step and only refreshes their depth along the normal they were found
    // with, so a body that slides on through a turned trigger seems to sink
    // ever deeper into it and never leaves it.
    for (int i = 0, n = m.dispatcher.getNumManifolds(); i < n; ++i) {
        btPersistentManifold* pm = m.dispatcher.getManifoldByIndexInternal(i);
        if (pm->getBody0()->hasContactResponse() && pm->getBody1()->hasContactResponse()) continue;
        pm->clearManifold();
    }
    m.dynamics->stepSimulation(seconds, 0);
    m.staleAabbs.clear();  // the step refreshed every awake object's box
    m.Pull();
    m.syncedStamp = Transform::ChangeStamp();
    // Callbacks may cast rays and change anything, but not step again.
    m.CollectAndDeliver(swept);
    m.stepping = false;
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(false); }

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vector3& g) {
    impl_->gravity = g;
    impl_->dynamics->setGravity(ToBt(g));
    // Bullet only tells awake bodies; sleeping ones must fall the new way too when they wake.
    for (auto& b : impl_->bodies)
        if (b->inWorld && b->useGravity) b->body->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision: layers must be 0 to 31");
        return;
    }
    uint32_t* cw = impl_->collidesWith;
    if (ignore) {
        cw[a] &= ~(1u << b);
        cw[b] &= ~(1u << a);
    } else {
        cw[a] |= 1u << b;
        cw[b] |= 1u << a;
    }
    impl_->RepairAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !impl_->LayersCollide(a, b);
}

size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::TouchingPairCount() const { return impl_->touching.size(); }

void InstallPhysics(World& world) {
    if (world.GetService<PhysicsWorld>()) return;
    PhysicsWorld* pw = world.AddService(std::make_unique<PhysicsWorld>(world));
    World* w = &world;
    world.AddSystem(FramePhase::Physics, [pw, w] { pw->Step(w->time().fixedDeltaTime); });
    world.AddSystem(FramePhase::Late, [pw] { pw->ReportParticleCollisions(); });
}

}  // namespace eng
