// The shop's first visit is a guided tour of ten steps: the three washer
// buttons, a car-wash payment, goods from the first stock onto the first
// shelf, a goods payment and a wash-speed upgrade; then the player serves the
// rest of the day alone and is sent back to the main game. The stations, the
// character, the customers, the lanes and the upgrade dialog read the step and
// move it on. Every step is saved the moment it is reached, so a player who
// leaves half-way picks the tour up near where they left it.
#pragma once

#include "game/core/SingletonCustom.h"

namespace eng {
class Transform;
}

namespace game {

class MetaTutorialManager : public SingletonCustom<MetaTutorialManager> {
public:
    enum StateType : int {
        CAR_WASH_BUTTON_0 = 0,
        CAR_WASH_BUTTON_1 = 1,
        CAR_WASH_BUTTON_2 = 2,
        PAYMENT_CAR_WASH = 3,
        TAKE_GOODS = 4,
        REPLENISH_GOODS = 5,
        PAYMENT_GOODS = 6,
        UPGRADE = 7,
        WAITING_CLEAR = 8,
        RETURN_MAIN_GAME = 9,
    };

    bool IsPlayingTutorial = false;
    StateType state = CAR_WASH_BUTTON_0;

    // Starts the tour at the step saved: anywhere among the washer steps goes
    // back to the first button, anywhere among the goods steps back to the first
    // stock (shelves are empty on every visit), later steps resume as they are.
    void Init();
    // Sets the step and saves it at once.
    void SetState(StateType _type);
    StateType GetState() const { return state; }
    // Moves on from `from` to the next step (with that step's arrow) only while
    // the tour plays and stands at `from`; anything else is not the tour's business.
    bool Advance(StateType from);
    // The tour plays and stands at `step`.
    static bool IsStep(StateType step);
    // The tour plays (false when there is no tour in the scene).
    static bool IsPlaying();
    // Ends the tour for good: the last step's home button, or the debug skip.
    void Finish();

    // The station the step's guide arrow stands on, or null.
    static eng::Transform* StepTarget(StateType step);
    // Shows the arrow that opens `step`, alone.
    static void ShowStepArrow(StateType step);
};

}  // namespace game
