// Autoplay of the login bonus window: watches the coins count up, presses OK.
#pragma once

#include "game/debug/AutoPlayScreen.h"

namespace game {

class LoginBonusAutoPlay : public AutoPlayScreen {
public:
    const char* Name() const override { return "login"; }
    bool InFront(AutoPlayer& player) override;
    void Play(AutoPlayer& player) override;

private:
    double seenAt_ = -1;
    double waitUntil_ = 0;
};

}  // namespace game
