// The gift-box screen: wobbling boxes of which the player opens three, each
// paying 200, 300, 500, 1000 or 2000 coins (35, 30, 20, 10 and 5 in a
// hundred); a rewarded video would raise the allowance to six, but this build
// has none, so its control stays shaded and "No thanks" leads on. It also
// keeps the count of cleared levels that makes the next gift box due.
//
// Stored: "PREF_GIFT_BOX_CLEAR_COUNT" (levels counted since the last gift box,
// 1 at first) and "PREF_GIFT_BOX_CREAR_NUM" (levels the next one needs, 10 to
// 12). Each box's coins are saved when it opens.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/core/SingletonCustom.h"

namespace game {

class GiftBoxScript;
class GiftCoin;
class GiftCoinAnimation;

class GiftBoxManager : public SingletonCustom<GiftBoxManager> {
public:
    static inline const char* PREF_GIFT_BOX_CLEAR_COUNT = "PREF_GIFT_BOX_CLEAR_COUNT";
    static inline const char* PREF_GIFT_BOX_CREAR_NUM = "PREF_GIFT_BOX_CREAR_NUM";
    static constexpr int DEFAULT_CLEAR_COUNT = 1;
    static constexpr int DEFAULT_CREAR_NUM = 10;
    static constexpr int SELECT_NUM = 3;
    static constexpr int SELECT_NUM_AFTER_VIDEO = 6;

    // Scene data.
    eng::Ref<eng::GameObject> rootObj;
    eng::Ref<eng::GameObject> nextButton, rewardButton, noThanksButton;
    eng::Ref<eng::GameObject> rewardFade;
    eng::Ref<eng::Component> infoText;  // a text component
    std::vector<eng::Ref<GiftBoxScript>> giftBox;
    eng::Ref<eng::GameObject> coin;                  // a GiftCoin prefab
    eng::Ref<eng::GameObject> giftCoinAnimTemplate;  // a GiftCoinAnimation prefab
    eng::Ref<eng::GameObject> coinMoveAnchor;

    int selectNum = SELECT_NUM;
    int openBoxCount = 0;
    std::vector<int> openBoxNoList;
    // The coins each of them paid, in the same order.
    std::vector<int> openBoxPointList;
    // Made during this showing, by opening order; selectNum x 2 slots.
    std::vector<eng::Ref<GiftCoin>> coins;
    std::vector<eng::Ref<GiftCoinAnimation>> giftCoinAnims;
    // Coins paid during this showing.
    int paidPoint = 0;

    // What happens once the screen has been left (the level flow goes on).
    std::function<void()> onLeave;

    void Show();
    void Hide();
    void Init();
    void ClickGiftBox(int _no);
    void ClicRewardButton();
    void CompleteRewardedVideo(bool _success);
    void ClickNextButton();
    void ShowRewardButton();
    int AddRandomPoint();
    bool IsEndSelectAll() const { return static_cast<int>(openBoxNoList.size()) >= selectNum; }
    bool IsShow() const { return rootObj && rootObj->activeSelf(); }

    // Counts one cleared level and answers whether a gift box is due now.
    static bool CheckGiftBox();
    // The level at which the next gift box is due.
    static int GetNextStageNo();
    // The coins of a draw r from 0 to 99.
    static int PointFor(int r);
    // Coins that fly for a box of `point` coins.
    static int FlyingCoins(int point);
    static std::string InfoText(int selectNum);

protected:
    void Awake() override;
    void Resume() override;
    void OnDisable() override;
    void Update() override;

private:
    eng::Task NoThanksDelay();
    void StopNoThanksDelay();
    uint64_t noThanksTask_ = 0;
};

}  // namespace game
