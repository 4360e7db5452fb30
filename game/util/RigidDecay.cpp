#include "game/util/RigidDecay.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace game {

void RigidDecay::Start() {
    if (!rigidbody) rigidbody = GetComponent<eng::Rigidbody>();
    // A divisor of 0 (or below) would make the factor infinite or flip the
    // motion: such a body keeps its speed instead.
    if (DECAY_VELOCITY <= 0) {
        eng::Log::Warning("RigidDecay: " + gameObject()->name() + ": DECAY_VELOCITY " +
                          std::to_string(DECAY_VELOCITY) + " is not a divisor, no decay");
        DECAY_VELOCITY = 1.0f;
    }
    DECAY_VELOCITY = 1.0f / DECAY_VELOCITY;
}

void RigidDecay::Update() {
    eng::Rigidbody* rb = rigidbody.Get();
    if (!rb || rb->IsSleeping()) return;
    if (DECAY_EFFECTIVE_VELOCITY > -1.0f && glm::length(rb->velocity()) > DECAY_EFFECTIVE_VELOCITY) return;
    mDecayInterval -= eng::Time::DeltaTime();
    if (mDecayInterval > 0) return;
    if (!IS_DECAY_ROT_ONLY) rb->SetVelocity(rb->velocity() * DECAY_VELOCITY);
    rb->SetAngularVelocity(rb->angularVelocity() * (DECAY_VELOCITY * 0.5f));
    mDecayInterval = DECAY_INTERVAL;
}

}  // namespace game
