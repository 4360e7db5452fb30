/*
 * Lets game code read and push a body whether or not Bullet is simulating it. While the body is in
 * the Bullet world, velocities, forces and sleep go straight to its btRigidBody; otherwise they
 * are kept in the component's own fields, or wait on the proxy for PhysicsWorld::Step. Enabling
 * registers the component and disabling removes it, at which point RemoveBody copies the motion
 * back into those fields. Pose moves are only noted on the proxy while there is one.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/internal/physics/PhysicsInternal.h"
#include "engine/scene/World.h"

namespace eng {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {

// Null both without a proxy and while the proxy's body is out of the world, so a non-null result
// also means proxy_ may be dereferenced.
btRigidBody* Built(const physics_detail::BodyProxy* p) { return p && p->inWorld ? p->body.get() : nullptr; }

// Keeps the division in AddForce finite: with mass 0, an impulse of 1 gives a speed change of 1e7,
// not infinity.
float SafeMass(float m) { return std::max(m, 1e-7f); }

}  // namespace

// proxy_ and world_ are left out on purpose: a proxy belongs to one component, and a copy sharing
// it would remove the source's body when destroyed.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass(o.mass),
      drag(o.drag),
      angularDrag(o.angularDrag),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      constraints(o.constraints),
      maxAngularVelocity(o.maxAngularVelocity),
      velocity_(o.velocity_),
      angularVelocity_(o.angularVelocity_) {}

Rigidbody::~Rigidbody() {
    // RemoveBody and the physics world's destructor both null these pointers, so a component
    // already disabled, or one outliving that world, does nothing here.
    if (proxy_ && world_) world_->RemoveBody(this);
}

void Rigidbody::OnEnable() {
    GameObject* go = gameObject();
    World* w = go ? go->world() : nullptr;
    // AddBody ignores a component that already has a proxy. The Bullet body is not in the world
    // yet, so Built stays null until a later sync.
    if (auto* pw = w ? w->GetService<PhysicsWorld>() : nullptr) pw->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (proxy_ && world_) world_->RemoveBody(this);
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* b = Built(proxy_)) return FromBt(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (btRigidBody* b = Built(proxy_)) {
        if (proxy_->kinematic) return;  // a kinematic body's velocity is how its transform moves
        b->setLinearVelocity(ToBt(v));
        // Setting a velocity does not wake a sleeping body in Bullet, and a sleeping body is not
        // moved.
        b->activate(true);
        return;
    }
    velocity_ = v;
    sleeping_ = false;
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = Built(proxy_)) return FromBt(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (btRigidBody* b = Built(proxy_)) {
        if (proxy_->kinematic) return;
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
        return;
    }
    angularVelocity_ = w;
    sleeping_ = false;
}

Vector3 Rigidbody::position() const {
    // A transform set by code shows here only once a sync has pushed it to Bullet.
    if (btRigidBody* b = Built(proxy_)) return FromBt(b->getWorldTransform().getOrigin());
    return transform() ? transform()->Position() : Vector3(0);
}

Quaternion Rigidbody::rotation() const {
    if (btRigidBody* b = Built(proxy_)) return physics_detail::FromBt(b->getWorldTransform().getRotation());
    return transform() ? transform()->Rotation() : Quaternion(1, 0, 0, 0);
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (proxy_) {
        // position() does not change yet, and a second call before the move is taken up replaces
        // the first.
        proxy_->hasMovePosition = true;
        proxy_->movePosition = p;
    } else if (transform()) {
        transform()->SetPosition(p);
    }
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (proxy_) {
        proxy_->hasMoveRotation = true;
        proxy_->moveRotation = glm::normalize(q);
    } else if (transform()) {
        transform()->SetRotation(q);
    }
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (isKinematic) return;
    const float m = SafeMass(mass);
    btRigidBody* b = Built(proxy_);
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: {
            // Bullet divides by the mass again: an acceleration of 10 at mass 2 becomes a force of
            // 20.
            const Vector3 force = mode == ForceMode::Force ? f : f * m;
            if (b) {
                b->applyCentralForce(ToBt(force));
                b->activate(true);
            } else if (proxy_) {
                proxy_->pendingForce += force;  // joins the world at the next step
            }
            break;
        }
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            // An impulse of 6 at mass 2 changes the speed by 3; a VelocityChange of 3 does the
            // same at any mass.
            const Vector3 dv = mode == ForceMode::Impulse ? f / m : f;
            if (b) {
                // setLinearVelocity does not apply the linear factor, so it is multiplied in here
                // to leave locked axes alone.
                b->setLinearVelocity(b->getLinearVelocity() + ToBt(dv) * b->getLinearFactor());
                b->activate(true);
            } else {
                velocity_ += dv;
                sleeping_ = false;
            }
            break;
        }
    }
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) {
    AddForce(rotation() * f, mode);
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* b = Built(proxy_);
    if (!b) {
        // Not built yet: spins wait for the body (they need its inertia); a body
        // out of the world keeps only a plain spin change.
        if (proxy_) {
            if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
                proxy_->pendingTorque += mode == ForceMode::Force ? t : t * SafeMass(mass);
            else if (mode == ForceMode::Impulse)
                proxy_->pendingTorqueImpulse += t;
            else
                angularVelocity_ += t;
        } else if (mode == ForceMode::VelocityChange) {
            angularVelocity_ += t;
        }
        sleeping_ = false;
        return;
    }
    const btVector3 bt = ToBt(t);
    const btMatrix3x3& invI = b->getInvInertiaTensorWorld();
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(bt);
            break;
        case ForceMode::Acceleration: {
            // torque = I × α; I is the inverse of the inverse where it exists.
            const btScalar det = invI.determinant();
            // With an inverse inertia of 0.5 about an axis, a spin acceleration of 4 needs a
            // torque of 8, which Bullet turns back into 4. A zero determinant has no inverse, so
            // the value is passed on as a torque.
            b->applyTorque(det != 0 ? invI.inverse() * bt : bt);
            break;
        }
        case ForceMode::Impulse:
            b->applyTorqueImpulse(bt);
            break;
        case ForceMode::VelocityChange:
            // applyTorque and applyTorqueImpulse apply the angular factor themselves; setting the
            // velocity does not.
            b->setAngularVelocity(b->getAngularVelocity() + bt * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) {
    AddTorque(rotation() * t, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* b = Built(proxy_);
    if (!b) {
        // Without a built body there is no centre of mass to measure from, so only the straight
        // push is kept.
        AddForce(f, mode);
        return;
    }
    // Bullet wants the offset from the centre of mass in world axes. With p at x = 3 and the
    // centre at x = 1, a force of 5 along y adds a torque of 10 about z.
    const btVector3 rel = ToBt(p) - b->getCenterOfMassPosition();
    const btVector3 bf = ToBt(f);
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(bf, rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(bf * SafeMass(mass), rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(bf, rel);
            break;
        case ForceMode::VelocityChange:
            // The mass cancels for the straight motion only; the spin still depends on the
            // inertia.
            b->applyImpulse(bf * SafeMass(mass), rel);
            break;
    }
    b->activate(true);
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = Built(proxy_)) {
        if (proxy_->kinematic) return;
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        // The velocities are zeroed first, so that a later wake does not resume the old motion.
        b->setActivationState(ISLAND_SLEEPING);
        return;
    }
    velocity_ = angularVelocity_ = Vector3(0);
    sleeping_ = true;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Built(proxy_)) {
        b->activate(true);
        return;
    }
    sleeping_ = false;
}

bool Rigidbody::IsSleeping() const {
    if (btRigidBody* b = Built(proxy_)) return !proxy_->kinematic && b->getActivationState() == ISLAND_SLEEPING;
    return sleeping_;
}

}  // namespace eng
