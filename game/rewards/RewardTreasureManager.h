// The treasure screen that follows every cleared level: a treasure box fills
// toward 100 % level by level; when it fills, it opens and gives the boss
// crusher of the player's group of five levels (crusher 17 in the first
// levels), or 1000 coins when that crusher is owned already. A box that does
// not fill returns to the title by itself after 2 s; an opened one waits for
// its next control, which leads into the car-wash shop after the first boss
// level.
//
// Stored (GameSaveData): the gauge in per cent and the count of opened
// treasures. The gauge, the count and the prize are saved together, at once,
// when the screen opens; the box opening a moment later only shows them.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/core/SingletonCustom.h"

namespace game {

class ResultCoin;

class RewardTreasureManager : public SingletonCustom<RewardTreasureManager> {
public:
    static constexpr float FULL = 100.0f;
    static constexpr int COIN_TREASURE = 1000;

    // Per-cent gain once the gauge is at or above the level's target.
    float PlusPoint = 20;

    // Scene data. The pictures are sprite names of the interface atlases.
    eng::Ref<eng::GameObject> rootObj;
    eng::Ref<eng::GameObject> treasureBoxGroup, getSkinGroup;
    std::string coinBoxSprite, Stage3Sprite;
    std::vector<std::string> BossSpriteList;  // by boss index (crushers 18 to 37)
    // The box, drawn filled from the bottom up to the gauge; its dark back; the
    // picture of the opened view.
    eng::Ref<eng::ClippedSprite> treasureBoxImage;
    eng::Ref<eng::Sprite> treasureBoxBackImage, treasureResultImage;
    eng::Ref<eng::Component> percentText;  // a text component
    eng::Ref<eng::GameObject> nextButton;
    eng::Ref<eng::GameObject> afterglowSprite;
    eng::Ref<eng::GameObject> treasureAnchor;
    eng::Ref<eng::GameObject> resultCoinAnchor;
    eng::Ref<ResultCoin> resultCoin;
    eng::Ref<eng::Component> getPoint;  // a text component

    bool coinFlg = false;
    bool stage3Flg = false;
    // What this showing gave: the crusher (-1 for none) or the coins, and the gauge.
    int gaveCrusher = -1;
    int gaveCoins = 0;
    float gaugeNum = 0;    // where the gauge goes this showing
    float shownGauge = 0;  // what the box shows right now

    // The gauge's target at level `level`.
    static float TargetOf(int level);
    // The boss index of the group of five that `level` belongs to, for a stage
    // list of `stageCount` stages, kept inside the boss crusher list.
    static int BossIndex(int level, int stageCount);

    void Show();
    void Hide();
    void ClickNextButton();
    void Init(float _nowGaugeNum, float _prevGaugeNum);
    float CheckPlusPoint(float _prevGaugeNum) const;
    void SetTreasureBoxGauge(float _percent);
    bool IsShow() const { return rootObj && rootObj->activeSelf(); }
    // The box has opened and waits for its next control.
    bool IsOpened() const { return getSkinGroup && getSkinGroup->activeSelf(); }

protected:
    void Awake() override;

private:
    void ShowPercent(float percent);
    void OpenBox();
    int BossCrusherNo() const;
};

}  // namespace game
