// A duck that topples when spray hits it and rights itself. Its body spins
// only about x (the other components of its spin are dropped each frame):
// while it leans forward (local x angle up to 250 degrees) a small spin pulls
// it back; once it has swung past upright and still spins backward, the spin
// is reversed at half its size, or stopped when it is slow, so it wobbles to
// rest. A particle hit pushes it over, at most once per hitInterval.
#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class DuckObj : public eng::Behaviour {
public:
    static constexpr float RETURN_SPIN = 200.0f;  // spin impulse per second, pulling upright
    static constexpr float HIT_SPIN = 4000.0f;    // spin impulse per second of the hit's frame
    static constexpr float HIT_INTERVAL = 0.5f;   // seconds until the next hit may push it
    static constexpr float STILL_SPIN = 0.5f;     // radians per second: slow enough to stop

    eng::Ref<eng::Rigidbody> rigid;  // empty: the body on this object
    float hitInterval = 0;

    int PushCount() const { return pushes_; }

    void OnParticleCollision(eng::GameObject* other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    int pushes_ = 0;
};

}  // namespace game
