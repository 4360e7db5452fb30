// The result screen of a mini-game run: pays a fixed number of coins (more for
// a perfect run) in one saved step with the level of the last mini-game and
// the next type of the rotation, celebrates with confetti, crackers and the
// coin flight, passes the interstitial gate, and leads back to the title.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/core/SingletonCustom.h"
#include "game/rewards/Roulette.h"

namespace game {

class ResultCoin;

class MiniGameResultManager : public SingletonCustom<MiniGameResultManager> {
public:
    int PER_100_COIN = 100;  // a perfect run
    int PER_90_COIN = 50;    // a run ended through the continue button
    int PER_80_COIN = 30;    // not paid by this screen

    // Scene data. Texts are any text components (labels).
    eng::Ref<eng::GameObject> rootObj;
    eng::Ref<eng::Sprite> resultSprite, perfectSprite;
    eng::Ref<eng::Component> getPoint;
    eng::Ref<eng::Component> rewardText_0, rewardText_1;
    eng::Ref<eng::GameObject> nextButton, retryButton, doubleCoinsButton, doubleCoinsFade, noThanksButton;
    eng::Ref<eng::GameObject> confettiEffect;
    std::vector<eng::Ref<eng::ParticleSystem>> confettiEffectList;
    eng::Ref<ResultCoin> resultCoin;
    // The multiplier wheel of the double-coins offer, and the multiplier it
    // shows: where its pointer stands, read every frame (it stops when the offer
    // is taken).
    eng::Ref<Roulette> roulette;
    int rouletteMultiplier = 2;
    eng::Ref<eng::ParticleSystem> sparkleEffect;
    eng::Ref<eng::GameObject> pointAnchor;
    std::vector<eng::Ref<eng::Sprite>> starSprites;

    int getPointNum = 0;
    int thisStageLevel = 0;
    bool isPerfect = false;
    bool clickDoubleCoinsButtonFlg = false;
    eng::Vector3 resultSpriteLocalPosDef{0, 0, 0};
    // The frame task that would show the no-thanks button after 2 seconds (0: none).
    uint64_t showNoThanksButtonMethod = 0;

    bool IsShow() const { return rootObj && rootObj->activeSelf(); }

    void Show(bool _perfect);
    void Hide();
    void ClickNextButton();
    void ClickRetryButton();
    void ClickDoubleCoinsButton();
    void CompleteDoubleCoinsRewardedVideo(bool _success);
    void PlayStarAnimation(int _no);
    static int GetPointDigit(int num, int digit);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void HideRecordedObjects();
    // The reward figure last written to the two reward labels, and the labels
    // it went to: they are written again only when one of them changes.
    std::string shownReward_;
    const eng::Component* shownOn_[2] = {nullptr, nullptr};
};

}  // namespace game
