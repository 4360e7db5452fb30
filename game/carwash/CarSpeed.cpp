/*
 * Copies one level's lane and curve speeds from the tables; level 12 reads entry 8.
 */
#include "game/carwash/CarSpeed.h"

#include <algorithm>

namespace game {

void CarSpeed::Init(int washSpeedLevel) {
    const int level = std::clamp(washSpeedLevel, 0, static_cast<int>(LANE_SPEED_TABLE.size()) - 1);
    LANE_SPEED = LANE_SPEED_TABLE[level];
    CURVE_SPEED = CURVE_SPEED_TABLE[level];
}

}  // namespace game
