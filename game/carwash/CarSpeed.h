// How fast the cars drive along the lanes and turn through the curves, by the
// shop's wash-speed level. The tutorial's car always drives at the top speed.
#pragma once

#include <array>

namespace game {

class CarSpeed {
public:
    // Units per second along the lanes, and the share of a turn closed per second.
    static constexpr std::array<float, 9> LANE_SPEED_TABLE{4, 5, 6, 7, 8, 9, 9.5f, 10, 10.5f};
    static constexpr std::array<float, 9> CURVE_SPEED_TABLE{3.7f, 4.7f, 5.7f, 6.7f, 7.8f, 8.8f, 9.3f, 9.7f, 10.3f};
    static constexpr float TUTORIAL_LANE_SPEED = 9.5f;
    static constexpr float TUTORIAL_CURVE_SPEED = 9.3f;

    // Before the first Init.
    float LANE_SPEED = 2.0f;
    float CURVE_SPEED = 1.8f;

    // Takes the speeds of a wash-speed level (0 to 8; outside, the nearest end).
    void Init(int washSpeedLevel);
    float GetLaneSpeed(bool tutorialCarFlg) const { return tutorialCarFlg ? TUTORIAL_LANE_SPEED : LANE_SPEED; }
    float GetCurveSpeed(bool tutorialCarFlg) const { return tutorialCarFlg ? TUTORIAL_CURVE_SPEED : CURVE_SPEED; }
};

}  // namespace game
