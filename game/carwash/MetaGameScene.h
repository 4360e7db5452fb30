// The car-wash shop screen: shows and hides the whole shop, prepares it each
// time the player comes in, and is the one way meta points are earned.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/Task.h"
#include "game/core/SingletonCustom.h"

namespace game {

class MetaGameScene : public SingletonCustom<MetaGameScene> {
public:
    eng::Ref<eng::GameObject> rootObj;
    // Switched off when the shop opens.
    std::vector<eng::Ref<eng::GameObject>> startHideObj;
    // Switched off as well while video recording hides the interface.
    std::vector<eng::Ref<eng::GameObject>> hideRecordObj;
    // The debug controls, shown only in a debug run.
    eng::Ref<eng::GameObject> debugObj;
    // Opens the shop as soon as the title is up (the start_screen setting), the
    // way the title's car control does.
    bool openOnStart = false;

    void Show();
    void Hide();
    void Init();
    void StartGame() {}
    void SetActiveButton(bool _value);
    // Earns meta points: the previous balance and the new one are saved together,
    // then the counter counts up.
    void AddMetaPoint(int _value);

    // Debug controls.
    void ClickDebugAddPointButton(int _point);
    void ClickDebugButton();
    void ClickDebugResetCustomerButton();
    // Ends the tour for good: stored as played, its arrows gone.
    void ClickDebugSkipTutorialButton();

    // Counts of the screen calls, for the flow's tests and the debug overlay.
    int showCount = 0, hideCount = 0, initCount = 0;

protected:
    void Awake() override;
    void Start() override;

private:
    eng::Task OpenWhenTitleIsUp();
};

}  // namespace game
