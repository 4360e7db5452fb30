// Plays the debug tools for --autoplay in a --debug run, once, after the first
// result: it opens the debug menu with the DEBUG button on the title, switches the
// A/B test variant and taps its dialog away, then opens the number pad from the
// menu and enters the level it is on with the pad's buttons. Two lines:
//   debug: A/B test variant 1, its dialog read "A/B testing [variant 1]"
//   debug: entered level 2 on the number pad, saved level 2
#pragma once

#include <string>

#include "game/debug/AutoPlayScreen.h"

namespace game {

class DebugAutoPlay : public AutoPlayScreen {
public:
    const char* Name() const override { return "debug"; }
    bool InFront(AutoPlayer& player) override;
    void Play(AutoPlayer& player) override;

private:
    enum class Step { Idle, OpenMenu, ABTest, ABDialog, OpenAgain, Level, Digits, Confirm, Done };

    void Next(Step step, double wait = 0.5);
    void Fail(AutoPlayer& player, const std::string& why);

    Step step_ = Step::Idle;
    double stepStart_ = 0;
    double waitUntil_ = 0;
    std::string digits_;
    size_t typed_ = 0;
    std::string dialogText_;
};

}  // namespace game
