// Slows a body down in steps: every DECAY_INTERVAL seconds its velocity is
// divided by DECAY_VELOCITY (unless IS_DECAY_ROT_ONLY) and its spin by twice
// that. The scene gives DECAY_VELOCITY as a divisor; before the first frame it
// is turned into the factor (its reciprocal). The countdown runs only while
// the body is awake and, when DECAY_EFFECTIVE_VELOCITY is above -1, only while
// its speed is at most that.
#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class RigidDecay : public eng::Behaviour {
public:
    eng::Ref<eng::Rigidbody> rigidbody;  // empty: the body on this object
    bool IS_DECAY_ROT_ONLY = false;
    float DECAY_EFFECTIVE_VELOCITY = -1.0f;  // units per second; -1: at any speed
    float DECAY_VELOCITY = 1.0f;             // divisor (scene), factor (from the first frame)
    float DECAY_INTERVAL = 0.1f;             // seconds
    float mDecayInterval = 0.0f;             // countdown, seconds

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
