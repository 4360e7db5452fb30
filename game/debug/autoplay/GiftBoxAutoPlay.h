// Autoplay of the gift-box screen: opens three boxes of its choice, one by
// one, watches the coins land and leaves by "No thanks" (or the leave control).
// Each box's coins get a line as soon as they are saved, and the visit a line
// when it is left.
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
    size_t boxesReported_ = 0;
};

}  // namespace game
