// The result screen of a main-stage level: pays the coins the stars earned,
// shows the stars, celebrates a perfect level, shows the level's place in its
// group of five, advances the saved level, reports the completed level, asks
// for a review at two fixed levels or passes the interstitial gate, and sends
// the player back to the title.
#pragma once

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/core/SingletonCustom.h"

namespace game {

class ResultCoin;
class Roulette;

class ResultManager : public SingletonCustom<ResultManager> {
public:
    static constexpr int PER_100_COIN = 100;
    static constexpr int PER_90_COIN = 50;
    static constexpr int PER_80_COIN = 30;
    static constexpr int PER_LESS_THAN_80_COIN = 10;

    // Scene data. Texts are any text components (labels).
    eng::Ref<eng::GameObject> rootObj;
    eng::Ref<eng::Sprite> resultSprite, perfectSprite;
    // "+" and the coins paid; its parent is the coin badge.
    eng::Ref<eng::Component> getPoint;
    eng::Ref<eng::GameObject> nextButton, retryButton, doubleCoinsButton, noThanksButton;
    std::vector<eng::Ref<eng::GameObject>> stageIcons;
    std::vector<eng::Ref<eng::Component>> stageNoTexts;
    eng::Ref<eng::GameObject> confettiEffect;
    std::vector<eng::Ref<eng::ParticleSystem>> confettiEffectList;
    eng::Ref<ResultCoin> resultCoin;
    // The multiplier wheel of the double-coins offer.
    eng::Ref<Roulette> roulette;
    eng::Ref<eng::ParticleSystem> sparkleEffect;
    eng::Ref<eng::GameObject> pointAnchor;
    std::vector<eng::Ref<eng::Sprite>> starSprites;

    int getPointNum = 0;
    int thisStageLevel = 0;
    bool clickDoubleCoinsButtonFlg = false;
    bool isPerfect = false;

    // Coins for a level that ended with this clear type (MainScene::ClearType).
    static int CoinsFor(int clearType);
    // Stars a clear type shows.
    static int StarsFor(int clearType);
    // Starts the car-wash shop's next day: the customers of a day come back and
    // the day number grows. Called after a boss level other than level 5.
    static void AdvanceShopDay();

    bool IsShow() const { return rootObj && rootObj->activeSelf(); }

    void Show();
    void Hide();
    // Leaves for the bonuses that follow a cleared level: the gift boxes when
    // they are due, then the treasure gauge, which returns to the title.
    void ClickNextButton();
    void ClickRetryButton();
    void ClickDoubleCoinsButton();
    void CompleteDoubleCoinsRewardedVideo(bool _success);

protected:
    void Awake() override;

private:
    void PlayStar(int k);
    static void ShowTreasure();
    void HideRecordedObjects();
};

}  // namespace game
