// The mini-game screen: the frame of the thirteen short cleaning games. It
// shows the selected type's playfield with freshly spawned objects, starts the
// run on the first touch that is not on the option button, offers the continue
// button once enough objects are done, and hands the end of the run to the
// mini-game result screen.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/core/SingletonCustom.h"

namespace game {

class MiniGameBase;

class MiniGameScene : public SingletonCustom<MiniGameScene> {
public:
    // Saved as the selected mini-game; the values are kept in the save data.
    enum MiniGameType : int {
        LINT_ROLLER = 0,
        WINDOW_CLEANING = 1,
        POOL_CLEANING = 2,
        LAWN_MOWING = 3,
        CLEAN_UP_FALLEN_LEAVES = 4,
        PICK_UP_TRASH = 5,
        EXCAVATOR = 6,
        WIPE_GLASSES = 7,
        SNOW_BLOWER = 8,
        LAUNDRY = 9,
        VACUUM_CLEANER = 10,
        PUT_THINGS_AWAY = 11,
        FLY_SWATTER = 12,
        MAX = 13
    };
    enum StateType : int { NONE = 0, PLAY = 1, RESULT = 2 };

    static const char* TypeName(int type);
    // The type the screen plays: the saved selection, or the first type when the
    // saved value names none (a damaged save).
    static int SelectedType();
    // The screen of the running game, or null (without looking for it).
    static MiniGameScene* Current() { return current_.Get(); }

    // Scene data.
    eng::Ref<eng::GameObject> rootObj;
    // The start prompt: hidden when a run is set up; the type's own Init shows it
    // with the type's guide until the first touch.
    eng::Ref<eng::GameObject> startSprite;
    std::array<eng::Ref<MiniGameBase>, MAX> miniGameObj{};
    eng::Ref<eng::GameObject> continueButton;
    std::vector<eng::Ref<eng::GameObject>> startHideObj;
    std::vector<eng::Ref<eng::GameObject>> hideRecordObj;
    // Debug controls of the screen (back to the title, straight to the result);
    // shown only in a debug run, and never a start of the run.
    std::vector<eng::Ref<eng::GameObject>> debugButtons;
    // The type's name, what to do, and the objects done of the run (any text
    // components).
    eng::Ref<eng::Component> titleText, guideText, counterText;

    float continuePercent = 0.8f;
    int allObjectNum = 0;
    float continueObjectNum = 0;

    StateType CurrentState() const { return currentState_; }
    void SetCurrentState(StateType s) { currentState_ = s; }
    bool IsStart() const { return isStart_; }
    void SetIsStart(bool v) { isStart_ = v; }
    bool IsPerfect() const { return isPerfect_; }
    void SetIsPerfect(bool v) { isPerfect_ = v; }
    // Whether this build has a field for the type.
    bool HasGame(int type) const;
    // The type being played, or null.
    MiniGameBase* CurrentGame() const;
    // Game seconds of the run so far (from the first touch; frozen at its end).
    float RunSeconds() const;

    void Show();
    void Hide();
    void Init();
    void SetActiveButton(bool _value);
    bool IsCanStart() const;
    void StartGame();
    void ToResult();
    void ClickContinue();
    void SettingContinue(int _totalObjNum);
    bool CheckContinueActive(int _getObjNum) const;
    void SetActiveContinueButton(bool _flg);
    void ClickDebugButton();
    void ClickDebugResultButton();
    // Back to the title; the screen hides itself on the way out.
    void BackToTitle();

    // Counts of the screen calls, for the flow's tests and the debug overlay.
    int showCount = 0, hideCount = 0, initCount = 0;

    // The run starts before the types read the finger, so the touch that
    // starts it is also the type's first.
    int ExecutionOrder() const override { return -10; }

protected:
    void Awake() override;
    void Update() override;

private:
    StateType currentState_ = NONE;
    bool isStart_ = false;
    bool isPerfect_ = false;
    double runStart_ = 0;
    double runEnd_ = -1;
    static inline eng::Ref<MiniGameScene> current_;
};

}  // namespace game
