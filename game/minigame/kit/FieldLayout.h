// Where a mini-game puts its objects: points scattered over a region of the
// field with room between them, drawn from the game's own random stream.
#pragma once

#include <functional>
#include <random>
#include <vector>

#include "engine/math/Math.h"

namespace game {

struct FieldRect {
    eng::Vector2 min{0, 0}, max{0, 0};  // field x, z
    bool Contains(eng::Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    eng::Vector2 Centre() const { return (min + max) * 0.5f; }
};

// `count` points inside `area`, each at least `spacing` from the others and
// outside `avoid` (when given). When the area is too crowded for the spacing,
// the spacing shrinks until everything fits, so the count always holds.
std::vector<eng::Vector2> ScatterPoints(std::mt19937_64& rng, const FieldRect& area, int count, float spacing,
                                        const std::function<bool(eng::Vector2)>& avoid = {});

// Distance from p to the segment a-b.
float DistanceToSegment(eng::Vector2 p, eng::Vector2 a, eng::Vector2 b);
// The field point (x, z) of a position.
inline eng::Vector2 Flat(const eng::Vector3& v) { return {v.x, v.z}; }
// Moves `from` toward `to` by at most `maxStep`.
eng::Vector2 StepToward(eng::Vector2 from, eng::Vector2 to, float maxStep);

}  // namespace game
