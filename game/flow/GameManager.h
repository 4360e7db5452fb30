// The game's state machine. Only SetState switches screens: the main stage with
// its title overlay, the skin shop, the mini-games and the car-wash shop are
// subtrees of the one content scene, shown and hidden by their controllers.
#pragma once

#include "game/core/SingletonCustom.h"

namespace game {

class GameManager : public SingletonCustom<GameManager> {
public:
    enum StateType { TITLE = 0, START = 1, MAIN = 2, RESULT = 3, SKIN_SELECT = 4, MINIGAME = 5, METAGAME = 6 };
    static const char* StateName(StateType state);
    // What the current frame shows, for the per-screen frame figures of
    // --timings: "main stage/title", "main stage/play", "main stage/result",
    // "title window" (a dialog over the title), then the other screens by
    // name, "loading" before the game is up.
    static const char* ScreenName();

    bool isGameStart = false;
    bool isGameEnd = false;

    int Score() const { return score_; }
    void SetScore(int score) { score_ = score; }
    StateType CurrentState() const { return currentState_; }
    void SetCurrentState(StateType s) { currentState_ = s; }
    StateType PrevState() const { return prevState_; }
    void SetPrevState(StateType s) { prevState_ = s; }
    bool IsGameStart() const { return isGameStart; }
    bool IsGameEnd() const { return isGameEnd; }

    void SetState(StateType state);

protected:
    void Start() override;

private:
    int score_ = 0;
    StateType currentState_ = TITLE;
    StateType prevState_ = TITLE;
};

}  // namespace game
