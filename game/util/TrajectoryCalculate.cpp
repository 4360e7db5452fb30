/*
 * Evaluates the position of a thrown body directly for a given time, without stepping the physics.
 */
#include "game/util/TrajectoryCalculate.h"

#include "engine/time/Time.h"

namespace game {

eng::Vector3 TrajectoryCalculate::Force(const eng::Vector3& start, const eng::Vector3& force, float mass,
                                        const eng::Vector3& gravity, float gravityScale, float time) {
    return start + force / mass * eng::Time::FixedDeltaTime() * time + 0.5f * gravity * gravityScale * time * time;
}

eng::Vector3 TrajectoryCalculate::Velocity(const eng::Vector3& start, const eng::Vector3& velocity,
                                           const eng::Vector3& gravity, float gravityScale, float drag, float time) {
    // The drag term grows with the square of time: for drag 1 it cancels half of the velocity term
    // at about 1.59 s.
    return start + velocity * time + 0.5f * gravity * gravityScale * time * time -
           velocity * 0.314159f * drag * time * time;
}

}  // namespace game
