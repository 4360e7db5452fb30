// The interface that stays on screen across the screens: the coin counter with
// its floating gain label and count-up, the option button and its dialog, and
// the home button that leaves the car-wash shop.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/Task.h"
#include "engine/tween/Tween.h"
#include "game/core/SingletonCustom.h"

namespace game {

class OptionDialog;

class CommonUIManager : public SingletonCustom<CommonUIManager> {
public:
    static constexpr float DEFAULT_POINT_POS_Y = 604.0f;

    // Scene data. The two labels are any text components (tinted for the gain).
    eng::Ref<eng::Component> pointText;
    eng::Ref<eng::Component> addPointText;
    eng::Ref<eng::GameObject> optionButtonObj;
    eng::Ref<OptionDialog> optionDialog;
    eng::Ref<eng::GameObject> homeButtonObj;
    std::vector<eng::Ref<eng::GameObject>> hideRecordObj;

    bool isPlayVibe = false;

    void SetPointText(int score);
    void PlayAddPointAnim();
    void StopAddPointAnim();
    void PlaySeRateCountUp();
    void SetActivePoint(bool value);
    void SetPointObjPosY(float posY);
    void ResetPointObjPosY() { SetPointObjPosY(DEFAULT_POINT_POS_Y); }
    void SetActiveOptionButton(bool value);
    void ShowHomeButton(bool show);
    void ClickOptionButton();
    void ClickHomeButton();
    bool IsOpenOptionDialog() const;

protected:
    void Awake() override;

private:
    eng::Task AddPointAnim();
    void HideRecordObjects();
    int ShownPoint() const;
    eng::GameObject* PointGroup() const;

    eng::TweenHandle countUp_;
    eng::TweenHandle countSound_;
};

}  // namespace game
