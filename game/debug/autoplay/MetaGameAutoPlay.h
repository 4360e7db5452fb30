// Autoplay of the car-wash shop while it has nothing to do: looks around and
// leaves by the common home button.
#pragma once

#include "game/debug/AutoPlayScreen.h"

namespace game {

class MetaGameAutoPlay : public AutoPlayScreen {
public:
    const char* Name() const override { return "metagame"; }
    bool InFront(AutoPlayer& player) override;
    void Play(AutoPlayer& player) override;

private:
    double seenAt_ = -1;
    double waitUntil_ = 0;
};

}  // namespace game
