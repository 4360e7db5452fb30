#include "game/debug/StrikeZone.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace game {

bool UnderStrike(const eng::Bounds& box, const eng::Bounds& zone, float lead) {
    const bool across = box.max().x > zone.min().x && box.min().x < zone.max().x;
    const bool along = box.max().z + lead > zone.min().z && box.min().z < zone.max().z;
    return across && along;
}

bool SurelyMissesStrike(const eng::BoxCollider& box, const eng::Bounds& zone, float lead) {
    // A switched-off collider has empty bounds at the origin: left to the exact test.
    if (!box.isActiveAndEnabled()) return false;
    const eng::Matrix4& m = box.transform()->LocalToWorldMatrix();
    const eng::Vector3 half = glm::abs(box.size) * 0.5f;
    const eng::Vector3 c = box.center;
    auto span = [&](int a, float* lo, float* hi) {
        const float mid = m[0][a] * c.x + m[1][a] * c.y + m[2][a] * c.z + m[3][a];
        const float reach = std::fabs(m[0][a]) * half.x + std::fabs(m[1][a]) * half.y + std::fabs(m[2][a]) * half.z;
        // The size of what the exact sums add up; their rounding is a few
        // parts in ten million of it.
        const float size = std::fabs(m[0][a]) * (std::fabs(c.x) + half.x) + std::fabs(m[1][a]) * (std::fabs(c.y) + half.y) +
                           std::fabs(m[2][a]) * (std::fabs(c.z) + half.z) + std::fabs(m[3][a]);
        const float margin = 1e-4f * size + 1e-6f;
        *lo = mid - reach - margin;
        *hi = mid + reach + margin;
    };
    float loX = 0, hiX = 0, loZ = 0, hiZ = 0;
    span(0, &loX, &hiX);
    span(2, &loZ, &hiZ);
    // Written so that a NaN anywhere never counts as a miss.
    return hiX <= zone.min().x || loX >= zone.max().x || hiZ + lead <= zone.min().z || loZ >= zone.max().z;
}

}  // namespace game
