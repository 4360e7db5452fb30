#include "game/util/CalcManager.h"

#include <cmath>

namespace game {

float CalcManager::Length(const eng::Vector3& a, const eng::Vector3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float CalcManager::Map(float value, float start1, float stop1, float start2, float stop2) {
    return (value - start1) / (stop1 - start1) * (stop2 - start2) + start2;
}

}  // namespace game
