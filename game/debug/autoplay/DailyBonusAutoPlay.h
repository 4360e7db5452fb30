// Autoplay of the daily bonus: whenever a gift is due and the title's controls
// stand, it opens the window by the calendar control, claims the gift with GET,
// waits for the close control and leaves.
#pragma once

#include "game/debug/AutoPlayScreen.h"

namespace game {

class DailyBonusAutoPlay : public AutoPlayScreen {
public:
    const char* Name() const override { return "daily"; }
    bool InFront(AutoPlayer& player) override;
    void Play(AutoPlayer& player) override;

private:
    double waitUntil_ = 0;
    double claimedAt_ = -1;  // game time of the GET press; -1 before it
    int claimedIndex_ = -1;  // the gift it took
    bool reported_ = false;
};

}  // namespace game
