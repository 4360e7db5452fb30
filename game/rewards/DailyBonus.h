// The daily bonus window, opened by the calendar control of the title: a row of
// gifts (coins, backgrounds, crushers) collected one at a time, at most one
// every 24 hours counted from the last claim, with a countdown to the next one.
// The row holds every daily background and crusher: this is the only way to
// earn them. A rewarded video could hand out the next gift early; this build
// has none, so that control stays shaded.
//
// Stored: "PREF_NEXT_PRESENT_DAY_TIME" (the earliest local time of the next
// claim, "yyyy/MM/dd HH:mm:ss") and "PREF_GET_PRESENT_NUM" (gifts collected).
// A claim saves its gift and both keys in one transaction.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/core/BehaviourExtension.h"
#include "game/util/DateTime.h"

namespace game {

class DailyItem;
class GiftCoinAnimation;

class DailyBonus : public BehaviourExtension {
public:
    static inline const char* PREF_NEXT_PRESENT_DAY_TIME = "PREF_NEXT_PRESENT_DAY_TIME";
    static inline const char* PREF_GET_PRESENT_NUM = "PREF_GET_PRESENT_NUM";

    // Hours added to the phone's clock (the daily_bonus_add_hours setting).
    int debugAddHours = 0;
    std::string format = "yyyy/MM/dd HH:mm:ss";
    std::string defaultDayTime = "2000/01/01 00:00:00";

    // Scene data. The window is `obj`; this behaviour sits outside it and runs
    // every frame.
    eng::Ref<eng::GameObject> obj;
    eng::Ref<eng::Component> dayTimeText;  // a text component
    std::vector<eng::Ref<DailyItem>> itemList;
    float intervalTime = 0;
    eng::Ref<eng::GameObject> okButton, rewardButton, noThanksButton, returnButton;
    eng::Ref<eng::GameObject> rewardFade;
    eng::Ref<eng::GameObject> getFrame;
    eng::Ref<eng::GameObject> giftCoinAnimTemplate;  // a GiftCoinAnimation prefab
    eng::Ref<eng::GameObject> coinMoveAnchor;

    DateTime nowDate, nextPresentDate;
    std::string nowString, nextPresentString;
    int getPresentNum = 0;
    bool getableFlg = false;
    bool enableClickFlg = true;

    // Coins that fly for a coin gift of `amount`.
    static int FlyingCoins(int amount);
    // "HH:MM:SS" of a remaining time in seconds: "00:00:00" when it is due, and
    // only the part below one day for a day or more.
    static std::string Countdown(int64_t remainingSeconds);

    void Show();
    void Init();
    void ClickOk();
    void ClicRewardButton();
    void ClickClose();
    void GetItem(bool _reward);
    void CompleteRewardedVideo(bool _success);
    bool GetGetableFlg() const { return getableFlg; }
    bool GetShowFlg() const { return obj && obj->activeSelf(); }
    // Every gift of the row has been collected.
    bool IsAllCollected() const { return getPresentNum >= static_cast<int>(itemList.size()); }
    // Whether a gift is due now, read afresh from the store and the clock
    // (getableFlg is only set when the window opens and at a claim).
    bool IsClaimableNow() const;
    // The burst of the last coin gift, while it exists.
    GiftCoinAnimation* LastCoinAnim() const;

protected:
    void Awake() override;
    void Start() override { Init(); }
    void Update() override;

private:
    DateTime ReadNow() const;
    // The stored claim time; the default when it is missing or unreadable.
    DateTime ReadNextPresentDate();
    void RefreshItems();
    void RefreshCountdown();
    eng::Task PulseFrame();

    eng::Ref<GiftCoinAnimation> coinAnim_;
};

}  // namespace game
