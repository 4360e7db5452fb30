// Plays a visit to the car-wash shop for --autoplay, as a player would: it
// drags the joystick (through the touch input) to walk the character to the
// station that needs it (the register while a customer waits to pay, a washer's
// button while its sign shows), waits near the next washer a car is heading
// for, and once the day's customers are all served (or nothing is left to do)
// presses home. One line per visit:
//   carwash: day 1, 5 cars washed, +500 meta points, held 500 in 84.0 s
#pragma once

#include "engine/math/Math.h"
#include "game/debug/AutoPlayScreen.h"

namespace eng {
class Transform;
}

namespace game {

class MetaGameAutoPlay : public AutoPlayScreen {
public:
    const char* Name() const override { return "carwash"; }
    bool InFront(AutoPlayer& player) override;
    void Play(AutoPlayer& player) override;

private:
    void Begin();
    void Finish(AutoPlayer& player, const char* why);
    // Where the character should stand now; null when there is nothing to do.
    eng::Transform* Target() const;
    void WalkToward(AutoPlayer& player, const eng::Vector3& place);

    bool visiting_ = false;
    int visitShow_ = -1;
    double start_ = 0;
    double lastWork_ = 0;
    double doneAt_ = -1;
    int day_ = 0;
    int metaStart_ = 0;
    int customersStart_ = 0;
    bool leaving_ = false;
    int notHeld_ = 0;
};

}  // namespace game
