// A rigid body: makes its object (and the colliders on it and on descendants
// without a body of their own) move under physics. A kinematic body is moved
// by its transform (tweens, code, MovePosition) and pushes dynamic bodies; a
// dynamic body is moved by the simulation, and its transform follows each
// step. Setting a dynamic body's transform by code teleports it, keeping its
// velocity (the debris that rides the conveyor relies on this).
//
// Units: metres (world units), kilograms, seconds; angular values in radians.
// Fields take effect at the next physics step.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class PhysicsWorld;
namespace physics_detail {
struct BodyProxy;
}

enum class ForceMode {
    Force,           // newtons, spread over the step: mass matters
    Acceleration,    // metres per second², spread over the step: mass ignored
    Impulse,         // newton-seconds, at once: mass matters
    VelocityChange,  // metres per second, at once: mass ignored
};

// Freezes of world axes, as bit flags (the values the scene data uses).
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);  // settings and velocities; not the place in the world
    ~Rigidbody() override;

    float mass = 1.0f;          // kilograms, above 0
    float drag = 0.0f;          // linear damping per second: v *= 1 / (1 + dt × drag) each step
    float angularDrag = 0.05f;  // the same for spin
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7.0f;  // radians per second; spin is clamped to it

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vector3& w);

    // The body's pose as the simulation has it (the transform's between steps).
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves a kinematic body to a pose at the next step, with the velocity that
    // takes it there (so it pushes what it meets). A dynamic body is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);  // local axes
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);  // local axes
    // A force at a world point: pushes and spins.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    // Forces, impulses and velocity changes wake a sleeping body; Sleep puts it
    // to rest until something touches it or the game wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::BodyProxy* proxy_ = nullptr;
    // Kept while the body is out of the world (not yet enabled, or switched off),
    // so a velocity or impulse given before it joins is not lost.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    bool sleeping_ = false;
};

}  // namespace eng
