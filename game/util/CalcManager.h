// Small geometry and number-mapping helpers.
#pragma once

#include "engine/math/Math.h"

namespace game {

class CalcManager {
public:
    // Straight-line distance between two points.
    static float Length(const eng::Vector3& obj, const eng::Vector3& target);
    // Maps value from start1..stop1 onto start2..stop2. Neither clamps nor guards:
    // start1 == stop1 answers what the division gives (inf or NaN).
    static float Map(float value, float start1, float stop1, float start2, float stop2);
    // The signed angle in degrees about `axis` that turns direction `from` toward
    // `to`: the angle between them, 0 when either is (nearly) zero, positive
    // when their cross product points along the axis (or is zero).
    static float SignedAngle(const eng::Vector3& from, const eng::Vector3& to, const eng::Vector3& axis);
};

}  // namespace game
