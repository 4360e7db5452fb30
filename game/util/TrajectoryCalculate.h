// Where a thrown body will be after `time` seconds, per axis:
//   Force:    start + force / mass x (fixed physics step) x time + 1/2 x gravity x gravityScale x time^2
//             (the velocity an impulse-like push of `force` gives in one fixed step)
//   Velocity: start + velocity x time + 1/2 x gravity x gravityScale x time^2
//             - velocity x 0.314159 x drag x time^2   (a rough allowance for air drag)
#pragma once

#include "engine/math/Math.h"

namespace game {

class TrajectoryCalculate {
public:
    static eng::Vector3 Force(const eng::Vector3& start, const eng::Vector3& force, float mass,
                              const eng::Vector3& gravity, float gravityScale, float time);
    static eng::Vector3 Velocity(const eng::Vector3& start, const eng::Vector3& velocity, const eng::Vector3& gravity,
                                 float gravityScale, float drag, float time);
};

}  // namespace game
