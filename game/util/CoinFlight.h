// The flight of coin sprites that goes with every coin reward (the result
// screen's coins, the gift boxes' and the daily gift's bursts): the coins jump
// out to their spots around where they start, wait, fly to the coin counter and
// vanish.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/Task.h"

namespace game {

// Hides every coin and puts it back at its local origin.
void ResetCoins(const std::vector<eng::Ref<eng::GameObject>>& coins);
// The four steps, as a frame task of the behaviour that owns the coins: all
// hidden, 0.2 s; the first `count` shown and spread to their spots in 0.2 s, 1 s;
// flown to `target`'s world position (a little nearer the camera) in 0.4 s,
// 0.4 s; all hidden again.
eng::Task FlyCoins(std::vector<eng::Ref<eng::GameObject>> coins, std::vector<eng::Ref<eng::GameObject>> spots,
                   eng::Ref<eng::GameObject> target, int count);

}  // namespace game
