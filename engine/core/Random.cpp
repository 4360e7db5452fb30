#include "engine/core/Random.h"

namespace eng {

namespace {
uint64_t gSeed = 1;
std::mt19937_64 gEngine(1);
// The scenery stream starts from the seed mixed with a constant of its own, so
// the two streams never walk in step.
constexpr uint64_t kSceneryMix = 0x9E3779B97F4A7C15ull;
std::mt19937_64 gScenery(1 ^ kSceneryMix);

int IntIn(std::mt19937_64& e, int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(e);
}

float FloatIn(std::mt19937_64& e, float lo, float hi) {
    if (hi <= lo) return lo;
    // Draw on [0, 1] and scale, so that both ends can come up.
    const double u = static_cast<double>(e() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(lo + (hi - lo) * u);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    gSeed = seed;
    gEngine.seed(seed);
    gScenery.seed(seed ^ kSceneryMix);
}

uint64_t Random::GetSeed() { return gSeed; }

int Random::Range(int minInclusive, int maxExclusive) { return IntIn(gEngine, minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return FloatIn(gEngine, minInclusive, maxInclusive); }
float Random::Value() { return Range(0.0f, 1.0f); }
std::mt19937_64& Random::Engine() { return gEngine; }

int SceneryRandom::Range(int minInclusive, int maxExclusive) { return IntIn(gScenery, minInclusive, maxExclusive); }
float SceneryRandom::Range(float minInclusive, float maxInclusive) { return FloatIn(gScenery, minInclusive, maxInclusive); }
float SceneryRandom::Value() { return Range(0.0f, 1.0f); }

}  // namespace eng
