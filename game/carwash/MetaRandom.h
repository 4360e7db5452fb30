// The car-wash shop's own random draws (customers' heads and stays, cars'
// models, the moments customers arrive). They come from a stream of their own,
// seeded from the game's seed when the shop is built, so that a visit to the
// shop leaves the main stage's draws exactly as they were: a run with shop
// visits plays the same levels as one without, and a seed replays both.
#pragma once

#include <cstdint>

namespace game {

class MetaRandom {
public:
    MetaRandom() = delete;

    // Starts the stream again from the game's seed.
    static void Reseed();
    // Uniform integer in [minInclusive, maxExclusive); min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    static float Range(float minInclusive, float maxInclusive);
};

}  // namespace game
