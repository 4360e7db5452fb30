/*
 * Geometry helpers for placing and moving things on the field. ScatterPoints draws random points
 * and rejects those that are too close or avoided, relaxing the spacing as misses add up.
 */
#include "game/minigame/kit/FieldLayout.h"

#include <algorithm>
#include <cmath>

namespace game {

std::vector<eng::Vector2> ScatterPoints(std::mt19937_64& rng, const FieldRect& area, int count, float spacing,
                                        const std::function<bool(eng::Vector2)>& avoid) {
    std::vector<eng::Vector2> out;
    if (count <= 0) return out;
    // The distribution needs its upper bound not below the lower one, so an inverted area
    // collapses to its min edge.
    std::uniform_real_distribution<float> ux(area.min.x, std::max(area.min.x, area.max.x));
    std::uniform_real_distribution<float> uz(area.min.y, std::max(area.min.y, area.max.y));
    float room = spacing;
    // Misses add up over all points and never reset, so room lost to one crowded point stays lost:
    // 0.7 becomes about 0.51 after 400 misses.
    int tries = 0;
    while (static_cast<int>(out.size()) < count) {
        const eng::Vector2 p{ux(rng), uz(rng)};
        bool ok = !(avoid && avoid(p));
        for (const eng::Vector2& q : out)
            if (ok && glm::length(p - q) < room) ok = false;
        if (ok) {
            out.push_back(p);
            continue;
        }
        // Crowded: ask for a little less room every so often.
        if (++tries % 200 == 0) room *= 0.85f;
        // From here a rejected point is taken as it is, whatever its spacing or `avoid`, so the
        // loop ends even when nothing fits.
        if (tries > 20000) {
            out.push_back(p);
        }
    }
    return out;
}

float DistanceToSegment(eng::Vector2 p, eng::Vector2 a, eng::Vector2 b) {
    const eng::Vector2 ab = b - a;
    const float lenSq = glm::dot(ab, ab);
    const float t = lenSq > 0 ? std::clamp(glm::dot(p - a, ab) / lenSq, 0.0f, 1.0f) : 0.0f;
    return glm::length(a + ab * t - p);
}

eng::Vector2 StepToward(eng::Vector2 from, eng::Vector2 to, float maxStep) {
    const eng::Vector2 d = to - from;
    const float len = glm::length(d);
    // Returning `to` itself lands exactly on the target without overshoot, and keeps the division
    // below away from a zero length.
    if (len <= maxStep || len <= 1e-6f) return to;
    return from + d * (maxStep / len);
}

}  // namespace game
