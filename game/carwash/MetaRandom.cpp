#include "game/carwash/MetaRandom.h"

#include <random>

#include "engine/core/Random.h"

namespace game {

namespace {
// Mixed into the game's seed so the shop's stream is not the main stage's.
constexpr uint64_t kShopStream = 0x5348'4f50'2d43'4152ull;
std::mt19937_64 gShop(kShopStream);
}  // namespace

void MetaRandom::Reseed() { gShop.seed(eng::Random::GetSeed() ^ kShopStream); }

int MetaRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gShop);
}

float MetaRandom::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    const double u = static_cast<double>(gShop() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

}  // namespace game
