// Plays a visit to the car-wash shop for --autoplay, as a player would: it
// drags the joystick (through the touch input) to walk the character to the
// station that needs it. While cars come it takes the car-wash payments and
// presses the washers' buttons when their signs show, fills the shelf whose
// sign calls (a stack from its stock, then onto the shelf), takes the goods
// payments, and waits near the next washer a car is heading for. Once the
// day's customers are all served it takes the goods payments still queued,
// buys the next shelf when it has the meta points, then at the upgrade spot
// the cheapest upgrade its meta points and coins cover, and presses home. One
// line per visit, its figures read from the store:
//   carwash: day 3, 5 cars washed, 2 baskets, +560 meta points, bought wash speed 2, held 460 in 84.0 s
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "game/debug/AutoPlayScreen.h"

namespace eng {
class Transform;
}

namespace game {

class MetaGameAutoPlay : public AutoPlayScreen {
public:
    const char* Name() const override { return "carwash"; }
    bool InFront(AutoPlayer& player) override;
    void Play(AutoPlayer& player) override;

private:
    enum class Phase { Work, Settle, Buy, Upgrade, Leave };

    // On the title: whether to go in through the car control now.
    bool WantsAVisit(AutoPlayer& player);
    void Begin();
    void Finish(AutoPlayer& player, const std::string& why);
    // Where the character should stand now while cars come; null when there
    // is nothing to do. `forCars` tells whether the job is the car wash's.
    eng::Transform* WorkTarget(bool* forCars);
    // The goods job, if any: filling the shelf that calls, or the goods register.
    eng::Transform* GoodsTarget();
    // The next shelf's purchase pad while the meta points cover it, else null.
    eng::Transform* ShelfToBuy() const;
    void WalkToward(AutoPlayer& player, const eng::Vector3& place);
    // At the upgrade spot: buys the cheapest upgrade the balances cover, waits
    // for its show and closes the dialog. False once that is done.
    bool Upgrade(AutoPlayer& player, double now);

    bool visiting_ = false;
    // Going in through the title's car control: since when, and whether it was tapped.
    bool goingIn_ = false;
    bool tapped_ = false;
    double goingInSince_ = 0;
    int checkedAfterLevel_ = 0;
    int visitShow_ = -1;
    Phase phase_ = Phase::Work;
    double start_ = 0;
    double lastCarWork_ = 0;
    double phaseStart_ = 0;
    int day_ = 0;
    int metaStart_ = 0;
    int customersStart_ = 0;
    int notHeld_ = 0;
    int shelvesStart_ = 1;
    // The stock the character is filling its arms at, and how many it wants.
    int fetching_ = -1;
    int fetchCount_ = 0;
    std::string bought_;
    // The upgrade row tapped (-1 for none yet) and its level before.
    int upgradeRow_ = -1;
    int upgradeFrom_ = 0;
    bool upgradeDone_ = false;
    // Meta points spent on shelves and upgrades this visit.
    int spent_ = 0;
    // The tour's saved step when the visit began, or -1 when it was done.
    int tourAtStart_ = -1;
};

}  // namespace game
