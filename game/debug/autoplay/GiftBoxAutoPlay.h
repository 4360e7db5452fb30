// Autoplay of the gift-box screen: opens three boxes of its choice, one by
// one, watches the coins land and leaves by "No thanks" (or the leave control).
#pragma once

#include "game/debug/AutoPlayScreen.h"

namespace game {

class GiftBoxAutoPlay : public AutoPlayScreen {
public:
    const char* Name() const override { return "giftbox"; }
    bool InFront(AutoPlayer& player) override;
    void Play(AutoPlayer& player) override;

private:
    double waitUntil_ = 0;
    double doneAt_ = -1;
    bool reported_ = false;
};

}  // namespace game
