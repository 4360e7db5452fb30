// Autoplay of the treasure screen: waits out a gauge that does not fill (the
// screen returns to the title by itself) and leaves an opened treasure by its
// next control once the prize has shown.
#pragma once

#include "game/debug/AutoPlayScreen.h"

namespace game {

class TreasureAutoPlay : public AutoPlayScreen {
public:
    const char* Name() const override { return "treasure"; }
    bool InFront(AutoPlayer& player) override;
    void Play(AutoPlayer& player) override;

private:
    double openedAt_ = -1;
    double waitUntil_ = 0;
    bool reported_ = false;
};

}  // namespace game
