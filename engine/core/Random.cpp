#include "engine/core/Random.h"

namespace eng {

namespace {
uint64_t gSeed = 1;
std::mt19937_64 gEngine(1);
}  // namespace

void Random::Seed(uint64_t seed) {
    gSeed = seed;
    gEngine.seed(seed);
}

uint64_t Random::GetSeed() { return gSeed; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gEngine);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on [0, 1] and scale, so that both ends can come up.
    const double u = static_cast<double>(gEngine() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

float Random::Value() { return Range(0.0f, 1.0f); }

std::mt19937_64& Random::Engine() { return gEngine; }

}  // namespace eng
