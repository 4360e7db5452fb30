// Keeping Bullet in step with the scene: building the objects of colliders and
// bodies, placing them where their transforms are, and writing the dynamic
// bodies' poses back after a step.
//
// Changes are found by looking, not by being told: every sync compares each
// collider's settings with what was built, and each transform's matrix unless
// the transform's pose version shows it has not moved. That is a few dozen
// nanoseconds per collider and keeps the scene code free to set fields and
// transforms the way the scene data does.
#include <algorithm>
#include <cmath>

#include "engine/internal/physics/PhysicsInternal.h"

namespace eng {

using namespace physics_detail;

namespace {

constexpr float kFriction = 0.6f;
// A compound child's pose relative to its body is refreshed past this (metres / quaternion units).
constexpr float kLocalTolerance = 1e-5f;

btTransform PoseOfTransform(const Transform* t) { return PoseOf(t->Position(), t->Rotation()); }

btTransform ShapePose(const Collider* c) {
    const Transform* t = c->transform();
    return PoseOf(t->TransformPoint(c->center), t->Rotation());
}

bool NearlySame(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kLocalTolerance * kLocalTolerance) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < kLocalTolerance;
}

// Whether the collider's shape settings are still those its shape was built from.
bool SameShapeSettings(const ColliderProxy* p) {
    const Collider::ShapeDesc& d = p->desc;
    using Type = Collider::ShapeType;
    switch (p->form) {
        case ColliderProxy::Form::Box:
            return d.type == Type::Box && static_cast<const BoxCollider*>(p->collider)->size == d.size;
        case ColliderProxy::Form::Sphere:
            return d.type == Type::Sphere && static_cast<const SphereCollider*>(p->collider)->radius == d.radius;
        case ColliderProxy::Form::Capsule: {
            const auto* c = static_cast<const CapsuleCollider*>(p->collider);
            return d.type == Type::Capsule && c->radius == d.radius && c->height == d.height &&
                   c->direction == d.direction;
        }
        case ColliderProxy::Form::Other:
            break;
    }
    return SameShape(p->collider->Shape(), d);
}

int CompoundIndexOf(const btCompoundShape* compound, const btCollisionShape* shape) {
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (compound->getChildShape(i) == shape) return i;
    return -1;
}

// Linear damping that matches v *= 1 / (1 + dt × drag) per step of dt.
float BulletDamping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f + dt * drag, -1.0f / dt), 0.0f, 1.0f);
}

btVector3 Factors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return {HasFlag(c, x) ? 0.0f : 1.0f, HasFlag(c, y) ? 0.0f : 1.0f, HasFlag(c, z) ? 0.0f : 1.0f};
}

}  // namespace

// ------------------------------------------------------------ attachments

void PhysicsWorld::Impl::ResolveAttachments() {
    // A collider finds its body again when bodies came or went, when it is new
    // or lost its body, or when it changed parents; none of that, no look.
    if (!attachmentsDirty && !attachPending && attachedParents == Transform::ParentStamp()) return;
    attachPending = false;
    attachedParents = Transform::ParentStamp();
    const bool all = attachmentsDirty;
    attachmentsDirty = false;
    for (auto& pp : colliders) {
        ColliderProxy* p = pp.get();
        Transform* t = p->collider->transform();
        Transform* parent = t->Parent();
        if (!all && !p->attachDirty && parent == p->lastParent) continue;
        p->lastParent = parent;
        p->attachDirty = false;
        BodyProxy* found = nullptr;
        for (Transform* a = t; a && !found; a = a->Parent())
            if (auto* rb = a->gameObject()->GetComponent<Rigidbody>(); rb && rb->proxy_) found = rb->proxy_;
        if (found == p->body) continue;
        DetachFromBody(p);
        DropColliderObject(p);
        p->body = found;
        p->rebuild = true;
    }
}

void PhysicsWorld::Impl::TakeOutOfBodyShape(ColliderProxy* p) {
    BodyProxy* b = p->body;
    if (!b || !p->inCompound) return;
    if (b->direct) {
        b->body->setCollisionShape(b->compound.get());
        b->direct = false;
    } else {
        b->compound->removeChildShape(p->shape.shape.get());
    }
    p->inCompound = false;
    b->compoundDirty = true;
    CleanPairs(b->body.get());  // contact points name children by index
}

void PhysicsWorld::Impl::DetachFromBody(ColliderProxy* p) {
    BodyProxy* b = p->body;
    if (!b) return;
    TakeOutOfBodyShape(p);
    std::erase(b->solids, p);
    std::erase(b->triggers, p);
    p->body = nullptr;
}

void PhysicsWorld::Impl::DropColliderObject(ColliderProxy* p) {
    if (!p->object) return;
    dynamics->removeCollisionObject(p->object.get());
    p->object.reset();
    sweepTriggersStale = true;
}

// --------------------------------------------------------------- colliders

void PhysicsWorld::Impl::BuildCollider(ColliderProxy* p) {
    Collider* c = p->collider;
    BodyProxy* body = p->body;
    // Take it out of wherever it was, keeping the attachment.
    TakeOutOfBodyShape(p);
    if (body) {
        std::erase(body->solids, p);
        std::erase(body->triggers, p);
    }
    DropColliderObject(p);

    const Transform* t = c->transform();
    p->desc = c->Shape();
    p->trigger = c->isTrigger;
    p->center = c->center;
    p->layer = c->gameObject()->layer() & 31;
    p->scale = glm::abs(t->LossyScale());
    p->matrix = t->LocalToWorldMatrix();
    p->hasMatrix = true;
    p->pose = ShapePose(c);
    p->rebuild = false;
    p->shape = BuildShape(p->desc, p->scale, body && !p->trigger);
    p->hasSweepFrom = false;
    if (!p->shape.shape) return;  // nothing to build (a mesh with no points)
    p->shape.shape->setUserPointer(p);

    if (body && !p->trigger) {
        body->solids.push_back(p);
        body->compoundDirty = true;
        return;
    }
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(p->shape.shape.get());
    o->setUserPointer(static_cast<Proxy*>(p));
    o->setWorldTransform(p->pose);
    o->setFriction(kFriction);
    if (p->trigger) {
        // Always awake, so that it keeps looking at bodies that have gone to sleep.
        o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
        o->forceActivationState(DISABLE_DEACTIVATION);
        if (body) body->triggers.push_back(p);
    } else {
        // Asleep, like Bullet's own static bodies: resting debris on a static
        // floor then costs nothing until something wakes it.
        o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        o->setActivationState(ISLAND_SLEEPING);
    }
    dynamics->addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    p->object = std::move(o);
    sweepTriggersStale = true;
}

void PhysicsWorld::Impl::PushCollider(ColliderProxy* p) {
    Collider* c = p->collider;
    const Transform* t = p->transform;
    if (!p->rebuild &&
        ((c->gameObject()->layer() & 31) != p->layer || c->isTrigger != p->trigger || !SameShapeSettings(p)))
        p->rebuild = true;
    // Most colliders have not moved since the last sync: their transform says so.
    if (!p->rebuild && p->version != 0 && t->PoseVersion() == p->version && c->center == p->center) return;
    const Matrix4& m = t->LocalToWorldMatrix();
    const bool moved = !p->hasMatrix || m != p->matrix || c->center != p->center;
    if (!p->rebuild && moved && glm::abs(t->LossyScale()) != p->scale) p->rebuild = true;
    if (p->rebuild) {
        BuildCollider(p);
        p->version = t->PoseVersion();
        return;
    }
    p->version = t->PoseVersion();  // `matrix` is m from here on
    if (!moved) return;
    p->matrix = m;
    if (p->inCompound && !p->body->kinematic && t == p->body->rb->transform() && c->center == p->center) {
        // A solid of a dynamic body on the body's own object (most debris):
        // it moves with the body, its place in the body's shape does not
        // change, and its pose is only read for sweeps (kinematic bodies)
        // and when the body's shape is built again (which takes it afresh).
        return;
    }
    p->center = c->center;
    p->pose = ShapePose(c);
    if (p->object) {
        if (p->trigger) {
            p->object->setWorldTransform(p->pose);
            RefreshAabb(p->object.get());
        } else {
            // A static collider moved by code: what rested on it or lies in its
            // way must notice.
            btVector3 lo0, hi0, lo1, hi1;
            p->object->getCollisionShape()->getAabb(p->object->getWorldTransform(), lo0, hi0);
            p->object->setWorldTransform(p->pose);
            dynamics->updateSingleAabb(p->object.get());
            p->object->getCollisionShape()->getAabb(p->pose, lo1, hi1);
            lo0.setMin(lo1);
            hi0.setMax(hi1);
            WakeBodiesIn(lo0, hi0);
        }
    } else if (p->inCompound) {
        BodyProxy* b = p->body;
        const btTransform local = PoseOfTransform(b->rb->transform()).inverse() * p->pose;
        if (NearlySame(local, p->local)) return;
        p->local = local;
        if (b->direct) {
            b->compoundDirty = true;  // off the body's origin now: needs a compound
            return;
        }
        const int i = CompoundIndexOf(b->compound.get(), p->shape.shape.get());
        if (i >= 0) b->compound->updateChildTransform(i, local, true);
        if (b->inWorld) RefreshAabb(b->body.get());
    }
}

void PhysicsWorld::Impl::WakeBodiesIn(const btVector3& lo, const btVector3& hi) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (btRigidBody* b = btRigidBody::upcast(o); b && !b->isStaticOrKinematicObject()) b->activate(true);
            return true;
        }
    } waker;
    broadphase.aabbTest(lo, hi, waker);
}

// ------------------------------------------------------------------ bodies

void PhysicsWorld::Impl::BuildBody(BodyProxy* b) {
    Rigidbody* rb = b->rb;
    b->compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b->compound.get());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(static_cast<Proxy*>(b));
    b->body->setFriction(kFriction);
    const btTransform pose = PoseOfTransform(rb->transform());
    b->body->setWorldTransform(pose);
    b->body->setInterpolationWorldTransform(pose);
    b->matrix = rb->transform()->LocalToWorldMatrix();
    b->hasMatrix = true;
    b->version = rb->transform()->PoseVersion();
    b->kinematic = rb->isKinematic;
    b->compoundDirty = true;
    b->drag = b->angularDrag = b->dragStep = -1;  // applied below
    ApplyBodySettings(b);
    AddBodyToWorld(b);
    if (!b->kinematic) {
        b->body->setLinearVelocity(ToBt(rb->velocity_) * b->body->getLinearFactor());
        b->body->setAngularVelocity(ToBt(rb->angularVelocity_) * b->body->getAngularFactor());
        if (rb->sleeping_) b->body->setActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::Impl::AddBodyToWorld(BodyProxy* b) {
    if (b->inWorld) return;
    dynamics->addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!b->useGravity) b->body->setGravity(btVector3(0, 0, 0));
    b->inWorld = true;
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyProxy* b) {
    if (!b->inWorld) return;
    dynamics->removeRigidBody(b->body.get());
    b->inWorld = false;
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyProxy* b) {
    Rigidbody* rb = b->rb;
    btRigidBody& body = *b->body;
    const float mass = std::max(rb->mass, 1e-7f);
    const bool kindChanged = rb->isKinematic != b->kinematic;
    if (kindChanged || (!b->kinematic && mass != b->mass) || b->compoundDirty) {
        const bool was = b->inWorld;
        if (kindChanged) RemoveBodyFromWorld(b);  // Bullet wants a body out of the world to change kind
        b->kinematic = rb->isKinematic;
        b->mass = mass;
        if (b->kinematic) {
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0, btVector3(0, 0, 0));
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            btVector3 inertia(0, 0, 0);
            if (!b->solids.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
            // A body without solid colliders still falls and spins like a small box.
            if (inertia.length2() <= 0) inertia = btVector3(mass, mass, mass) / 6.0f;
            body.setMassProps(mass, inertia);
            body.updateInertiaTensor();
            if (kindChanged) body.forceActivationState(ACTIVE_TAG);
            // Continuous collision for fast debris, sized from the shape.
            btVector3 lo, hi;
            body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 ext = hi - lo;
            const float smallest = std::min(ext.x(), std::min(ext.y(), ext.z()));
            if (!b->solids.empty() && smallest > 0) {
                body.setCcdMotionThreshold(smallest * 0.5f);
                body.setCcdSweptSphereRadius(smallest * 0.4f);
            }
        }
        if (kindChanged && was) AddBodyToWorld(b);
    }
    if (rb->drag != b->drag || rb->angularDrag != b->angularDrag || fixedStep != b->dragStep) {
        b->drag = rb->drag;
        b->angularDrag = rb->angularDrag;
        b->dragStep = fixedStep;
        body.setDamping(BulletDamping(rb->drag, fixedStep), BulletDamping(rb->angularDrag, fixedStep));
    }
    if (rb->useGravity != b->useGravity) {
        b->useGravity = rb->useGravity;
        if (b->useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBt(gravity));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }
    if (rb->constraints != b->constraints) {
        b->constraints = rb->constraints;
        using RC = RigidbodyConstraints;
        const RC c = rb->constraints;
        body.setLinearFactor(Factors(c, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
        body.setAngularFactor(Factors(c, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
    }
}

void PhysicsWorld::Impl::RebuildCompound(BodyProxy* b) {
    btCompoundShape& compound = *b->compound;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    const btTransform inv = PoseOfTransform(b->rb->transform()).inverse();
    uint32_t layers = 0;
    for (ColliderProxy* p : b->solids) {
        p->pose = ShapePose(p->collider);
        p->local = inv * p->pose;
        p->inCompound = true;
        layers |= 1u << p->layer;
    }
    b->direct = b->solids.size() == 1 && NearlySame(b->solids[0]->local, btTransform::getIdentity());
    if (b->direct) {
        b->body->setCollisionShape(b->solids[0]->shape.shape.get());
    } else {
        for (ColliderProxy* p : b->solids) compound.addChildShape(p->local, p->shape.shape.get());
        compound.recalculateLocalAabb();
        b->body->setCollisionShape(&compound);
    }
    b->layers = layers;
    ApplyBodySettings(b);  // mass and inertia follow the new shape
    b->compoundDirty = false;
    if (b->inWorld) {
        // Joining again finds the pairs the new shape allows and drops the old ones.
        RemoveBodyFromWorld(b);
        AddBodyToWorld(b);
    }
}

void PhysicsWorld::Impl::PushBody(BodyProxy* b) {
    Rigidbody* rb = b->rb;
    Transform* t = rb->transform();
    if (b->hasMovePosition || b->hasMoveRotation) {
        if (b->hasMovePosition) t->SetPosition(b->movePosition);
        if (b->hasMoveRotation) t->SetRotation(b->moveRotation);
        b->hasMovePosition = b->hasMoveRotation = false;
    }
    if (b->version != 0 && t->PoseVersion() == b->version) return;  // not moved since the last look
    const Matrix4& m = t->LocalToWorldMatrix();
    b->version = t->PoseVersion();  // `matrix` is m from here on
    if (b->hasMatrix && m == b->matrix) return;
    b->matrix = m;
    b->hasMatrix = true;
    const btTransform pose = PoseOfTransform(t);
    btRigidBody& body = *b->body;
    body.setWorldTransform(pose);
    if (!b->kinematic) {
        // Set by code: a teleport. The body keeps its velocity and looks around again.
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    if (b->inWorld) RefreshAabb(&body);
}

void PhysicsWorld::Impl::RefreshAabb(btCollisionObject* o) {
    if (deferAabbs && o->isActive()) {
        staleAabbs.push_back(o);
        o->setUserIndex3(1);
        return;
    }
    dynamics->updateSingleAabb(o);
}

void PhysicsWorld::Impl::FlushAabbs() {
    for (btCollisionObject* o : staleAabbs) {
        o->setUserIndex3(0);
        dynamics->updateSingleAabb(o);
    }
    staleAabbs.clear();
}

void PhysicsWorld::Impl::Pull() {
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        // A sleeping body has not moved.
        if (!b.inWorld || b.kinematic || !b.body->isActive()) continue;
        const btTransform& pose = b.body->getWorldTransform();
        Transform* t = b.rb->transform();
        const Vector3 p = FromBt(pose.getOrigin());
        const Quaternion q = FromBt(pose.getRotation());
        if (p == t->Position() && q == t->Rotation()) continue;
        t->SetPositionAndRotation(p, q);
        b.matrix = t->LocalToWorldMatrix();
        b.hasMatrix = true;
        b.version = t->PoseVersion();
    }
}

// -------------------------------------------------------------------- sync

void PhysicsWorld::Impl::Sync(bool forStep) {
    FlushAabbs();
    deferAabbs = forStep;
    ResolveAttachments();
    for (auto& b : bodies)
        if (!b->body) BuildBody(b.get());
    for (auto& b : bodies) {
        if (!forStep) {
            // MovePosition waits for the step; a query sees the body where it is.
            const bool mp = b->hasMovePosition, mr = b->hasMoveRotation;
            b->hasMovePosition = b->hasMoveRotation = false;
            ApplyBodySettings(b.get());
            PushBody(b.get());
            b->hasMovePosition = mp;
            b->hasMoveRotation = mr;
        } else {
            ApplyBodySettings(b.get());
            PushBody(b.get());
        }
    }
    for (auto& p : colliders) PushCollider(p.get());
    for (auto& b : bodies)
        if (b->compoundDirty) RebuildCompound(b.get());
    deferAabbs = false;
    structureDirty = false;
    syncedStamp = Transform::ChangeStamp();
    syncedFrame = owner.world_.time().frameCount;
}

}  // namespace eng
