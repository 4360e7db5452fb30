// Autoplay of the profile panel, once a run: opens it by the title's profile
// control, types a name on the keyboard (clearing the old one first), picks a
// flag from the grid and closes the panel with OK.
#pragma once

#include <string>

#include "game/debug/AutoPlayScreen.h"

namespace game {

class ProfileAutoPlay : public AutoPlayScreen {
public:
    const char* Name() const override { return "profile"; }
    bool InFront(AutoPlayer& player) override;
    void Play(AutoPlayer& player) override;

private:
    enum class Step { Open, Name, Typing, Flag, Grid, Close, Done };
    Step step_ = Step::Open;
    double waitUntil_ = 0;
    std::string name_;
    int flag_ = 0;
};

}  // namespace game
