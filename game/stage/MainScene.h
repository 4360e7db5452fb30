// The main stage screen: prepares each level while its title controls are up
// (which stage, boss or not, which background), hosts the title controls (play,
// skin shop, daily bonus, car-wash shop, upgrade), starts play, turns the
// broken objects into the progress bar and the stars each frame, and ends the
// level when the goal marker reaches the finishing line. It also owns the
// combo, the camera shake of every hit, and the order in which the stages of a
// loop are played after the first pass through the stage list.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIMask.h"
#include "game/core/SingletonCustom.h"
#include "game/save/GameSaveData.h"

namespace eng {
class Texted;
}  // namespace eng

namespace game {

class DailyBonus;

class MainScene : public SingletonCustom<MainScene> {
public:
    enum ClearType : int { PER_80 = 0, PER_90 = 1, PER_100 = 2, NONE = 3 };
    using UpgradeType = GameSaveData::UpgradeType;
    static constexpr int UPGRADE_TYPE_NUM = 3;
    static constexpr int MAX_UPGRADE_POINT = 9900;
    static constexpr int MAX_UPGRADE_LEVEL = 99;
    // The camera's heading that every shake starts from, degrees.
    static constexpr float CAMERA_SHAKE_BASE_Y = 130.0f;

    // Scene data. Texts are any text components (labels).
    eng::Ref<eng::GameObject> rootObj;
    eng::Ref<eng::GameObject> titleObj;
    eng::Ref<eng::Camera> camera;
    eng::Ref<eng::Component> levelText;
    eng::Ref<eng::UIMask> progressBarMask;
    eng::Ref<eng::SlicedSprite> progressBar;
    eng::Ref<eng::Component> progressText;
    eng::Ref<eng::GameObject> progressNormalLevelObj;
    eng::Ref<eng::GameObject> startButton, shopButton, bonusButton, metaGameButton;
    eng::Ref<eng::GameObject> continueButton, retryButton;
    std::vector<eng::Ref<eng::GameObject>> upgradeButtons;
    std::vector<eng::Ref<eng::Component>> upgradePointText, upgradePointLevel;
    std::vector<eng::Ref<eng::ParticleSystem>> upgradeEffect;
    std::vector<eng::Ref<eng::GameObject>> upgradeCoinObjects, upgradeButtonFade, upgradeExclamation;
    // The daily bonus window, and the root of the mini-game check window: while
    // either is shown a touch starts no stroke.
    eng::Ref<DailyBonus> dailyBonus;
    eng::Ref<eng::GameObject> miniGameCheck;
    // Where the level's backdrop is shown (the catalogue builds each backdrop once).
    eng::Ref<eng::Transform> backGround;
    // The backdrop shown for the level being prepared.
    std::string backGroundName;
    std::vector<eng::Ref<eng::Sprite>> starSprites;
    std::vector<eng::Ref<eng::GameObject>> startHideObj;
    eng::Ref<eng::Component> comboText;

    bool IsClear() const { return isClear; }
    void SetIsClear(bool v) { isClear = v; }
    bool IsCanOperate() const { return isCanOperate; }
    void SetIsCanOperate(bool v) { isCanOperate = v; }
    bool IsBoss() const { return isBoss; }
    void SetIsBoss(bool v) { isBoss = v; }

    ClearType CurrentClearType = NONE;
    int maxObjectNum = 0;
    std::array<int, UPGRADE_TYPE_NUM> nextUpgradePoint{};
    int selectStageNo = 0;
    std::vector<int> randomObjectNoList;
    int comboCount = 0;

    // Counts of the screen calls, for the flow's tests and the debug overlay.
    int showCount = 0, hideCount = 0, initCount = 0;

    // The progress arithmetic, in single precision as the bar draws it: the
    // share still standing (1 to 0) and the percentage shown (0, 10, 19, 30,
    // 39, ... for ten objects). A stage without objects reads 0 %.
    static float RemainingShare(int destroyed, int max);
    static int ProgressPercent(int destroyed, int max);
    // Price of the next upgrade after `count` purchases, and its level label number.
    static int UpgradePrice(int count);
    static int UpgradeLevel(int count);
    // Whether a level is a boss level, for a stage list of `stageCount` stages.
    static bool IsBossLevel(int level, int stageCount);
    // The clear type after a frame that shows `percent`: a star at 80, 90 and 100
    // percent, one a frame at most, each needing the one before.
    static ClearType NextClearType(ClearType current, int percent);

    void Show();
    void Hide();
    void Init();
    void StartGame();
    void Clear();
    void GoResut();
    void SetActiveButton(bool _value);
    bool IsCanPlayWaterEffect() const;
    void AddComboCount();
    void ResetComboCount();
    void PlayCameraShake();
    void PlayStarAnimation(int _no);
    void UpdateProgressBar();
    int CreateRandomObjectNoList();
    void SetUpgradePoint(UpgradeType _type);

    void ClickPlayButton();
    void ClickShopButton();
    void ClickDailyBonusButton();
    void ClickMetaGameButton();
    void ClickUpgradeBtn(UpgradeType _type);
    void ClickContinueButton();
    void ClickRetryButton();

protected:
    void Awake() override;
    void Update() override;

private:
    void ChooseStage(int level, int stageCount);
    void RefreshUpgradeButtons();
    void DebugKeys();

    bool isClear = false;
    bool isCanOperate = false;
    bool isBoss = false;
    // The progress text's text component, found once per component (the bar
    // writes it every frame of play).
    eng::ObjectId progressTextId_;
    eng::Texted* progressTexted_ = nullptr;
};

}  // namespace game
