/*
 * Static helpers that keep no state and work from their arguments alone.
 */
#include "game/util/CalcManager.h"

#include <algorithm>
#include <cmath>

namespace game {

float CalcManager::Length(const eng::Vector3& a, const eng::Vector3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float CalcManager::Map(float value, float start1, float stop1, float start2, float stop2) {
    // Map(5, 0, 10, 100, 200) gives 0.5 * 100 + 100 = 150; a value of 15 runs on to 250.
    return (value - start1) / (stop1 - start1) * (stop2 - start2) + start2;
}

float CalcManager::SignedAngle(const eng::Vector3& from, const eng::Vector3& to, const eng::Vector3& axis) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * eng::Mathf::Rad2Deg;
    // acos only answers 0 to 180, so the cross product supplies the side: x toward y is 90 about
    // +z and -90 about -z.
    return glm::dot(glm::cross(from, to), axis) < 0 ? -angle : angle;
}

}  // namespace game
