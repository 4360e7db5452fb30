/*
 * Steers a rigid body's spin so that a pushed duck wobbles back to rest. Update runs the hit timer
 * down and corrects the spin; OnParticleCollision pushes only when that timer is at zero and the
 * duck is nearly still.
 */
#include "game/stage/DuckObj.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace game {

void DuckObj::Awake() {
    if (!rigid) rigid = GetComponent<eng::Rigidbody>();
}

void DuckObj::Update() {
    const float dt = eng::Time::DeltaTime();
    hitInterval = std::max(0.0f, hitInterval - dt);
    eng::Rigidbody* rb = rigid.Get();
    if (!rb) return;
    if (eng::QuatToEulerX(transform()->LocalRotation()) <= 250.0f) {
        rb->AddTorque({-RETURN_SPIN * dt, 0, 0}, eng::ForceMode::Impulse);
    } else if (const float wx = rb->angularVelocity().x; wx < 0) {
        // A spin of -2 becomes 1, while -0.4 is below STILL_SPIN and becomes 0.
        rb->SetAngularVelocity({std::fabs(wx) < STILL_SPIN ? 0.0f : -wx * 0.5f, 0, 0});
    }
    rb->SetAngularVelocity({rb->angularVelocity().x, 0, 0});
}

void DuckObj::OnParticleCollision(eng::GameObject*) {
    eng::Rigidbody* rb = rigid.Get();
    if (!rb || hitInterval > 0 || std::fabs(rb->angularVelocity().x) >= STILL_SPIN) return;
    rb->AddTorque({HIT_SPIN * eng::Time::DeltaTime(), 0, 0}, eng::ForceMode::Impulse);
    hitInterval = HIT_INTERVAL;
    ++pushes_;
}

}  // namespace game
