// A pulse: before the first frame it records the local scale; each frame the
// scale is that recorded scale plus mScalingSize x sin(seconds since then x
// mScalingSpeed), per axis.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace game {

class ScalingProduction : public eng::Behaviour {
public:
    float mScalingSpeed = 1.0f;             // radians per second of the sine
    eng::Vector3 mScalingSize{0, 0, 0};     // amplitude per axis
    eng::Vector3 mDefScale{1, 1, 1};        // the recorded scale
    float mScalingTime = 0.0f;              // seconds since the first frame

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
