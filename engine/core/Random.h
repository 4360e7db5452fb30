// The one seeded random source every draw of the game goes through, so that a
// seed and an input log replay the same run.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t GetSeed();
    // Uniform integer in [minInclusive, maxExclusive); answers min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float Value();
    static std::mt19937_64& Engine();
};

// A second stream, seeded with the game's seed (Random::Seed reseeds both) but
// drawn apart from it: for what only dresses the scene (a figure's dance, a
// duck's bob, a spotlight's sway), so that scenery can come and go without
// moving any draw that decides play (a stage order, a random stage).
class SceneryRandom {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();
};

}  // namespace eng
