// The autoplay player of the mini-games: it takes the offer on the title,
// plays the offered type with that type's strategy until every object is
// dealt with, prints one line of the result, e.g.
//   minigame: WINDOW_CLEANING perfect 10/10 +100 coins in 31.2 s
// and presses next once the coins have counted up.
#pragma once

#include <memory>

#include "game/debug/AutoPlayScreen.h"
#include "game/debug/autoplay/Gestures.h"
#include "game/debug/autoplay/MiniGameStrategy.h"

namespace game {

class MiniGameAutoPlay : public AutoPlayScreen {
public:
    // Game seconds a run may take before autoplay gives up.
    float runTimeout = 180.0f;

    const char* Name() const override { return "minigame"; }
    bool InFront(AutoPlayer& player) override;
    void Play(AutoPlayer& player) override;

    // The result line of a finished run.
    static std::string FormatResult(const char* type, bool perfect, int done, int all, int coins, float seconds);

private:
    void PlayOffer(AutoPlayer& player);
    void PlayRun(AutoPlayer& player);
    void PlayResult(AutoPlayer& player);

    double offerSeen_ = -1;
    double resultSeen_ = -1;
    int shownRun_ = -1;
    int playedType_ = 0;
    bool said_ = false;
    std::unique_ptr<MiniGameStrategy> strategy_;
    Gestures gestures_;
};

}  // namespace game
