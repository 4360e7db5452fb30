// Plays the skin shop for --autoplay as a thrifty player would: back on the
// title after a result, when the cheapest crusher or background that is sold
// and not yet owned is affordable, it opens the shop with the bag control,
// changes tab and drags the list until that item shows, touches it, presses
// buy and answers yes, checks the store, and returns to the title. One line per
// visit:
//   skinshop: bought crusher 2 for 800 coins, held 164
#pragma once

#include <string>

#include "game/debug/AutoPlayScreen.h"

namespace game {

class SkinSelectBtn;

class SkinShopAutoPlay : public AutoPlayScreen {
public:
    // What a thrifty player would buy next: the cheapest item sold for coins and
    // not owned (a crusher before a background of the same price).
    struct Pick {
        bool found = false;
        bool background = false;
        int number = 0;
        int price = 0;
    };
    static Pick Cheapest();

    const char* Name() const override { return "skinshop"; }
    bool InFront(AutoPlayer& player) override;
    void Play(AutoPlayer& player) override;

private:
    enum class Step { Idle, Open, Tab, Scroll, Touch, Buy, Yes, Return };

    void Next(Step step, double wait = 0.45);
    bool Waiting() const;
    void Fail(AutoPlayer& player, const std::string& why);
    SkinSelectBtn* Target() const;

    Step step_ = Step::Idle;
    int checkedAfterLevel_ = 0;
    Pick pick_;
    int heldBefore_ = 0;
    double stepStart_ = 0;
    double waitUntil_ = 0;
    int dragFrames_ = 0;
    float dragX_ = 0;
};

}  // namespace game
