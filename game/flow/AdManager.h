// The advert layer the screens call. This build carries no advert provider: no
// rewarded video is ever available, so every video button stays faded, and
// showing an advert does nothing. It also clears the app's local notifications
// whenever the focus changes.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "game/core/SingletonCustom.h"

namespace game {

class AdManager : public SingletonCustom<AdManager> {
public:
    enum RewardedVideoPlacementType {
        LEVEL_WIN = 0,
        SHOP_ITEM = 1,
        SHOP_MONEY = 2,
        ATTACK_UPGRADE = 3,
        INK_UPGRADE = 4,
        NEW_WEAPONS = 5,
        SHOP_WEAPONS = 6,
        MORE_CHESTS = 7,
        BONUS_WEAPON = 8,
        DAILY_BONUS = 9,
        FIRST_PERSON_VIEW = 10,
        NEW_ATTACK_BUTTON = 11,
    };
    static inline const std::array<std::string, 12> RewardedVideoPlacementNames{
        "End_Level_Winnings", "Shop_item",         "Shop_Money",          "Attack_Upgrade",
        "Ink_Upgrade",        "New_Weapons",       "Shop_Weapons",        "More_Chests",
        "Bonus_Weapon",       "Daily_Bonus_RV",    "First_Person_View_RV", "New_Attack_Button"};

    using CallBackCompleteRewardedVideo = std::function<void(bool)>;
    CallBackCompleteRewardedVideo callBackCompleteRewardedVideo;

    bool IsRewardedVideoAvailable() const { return false; }
    void ShowRewardedVideo(RewardedVideoPlacementType /*placementType*/, CallBackCompleteRewardedVideo /*callBack*/) {}
    // Counted so that a tester can see the gate let one through.
    void ShowInterstitial() { interstitialRequests++; }
    void ShowBanner() {}
    void HideBanner() {}
    void SettingLocalPush();
    bool IsEnglishLanguage() const;

    int interstitialRequests = 0;

protected:
    void OnApplicationFocus(bool /*focused*/) override { SettingLocalPush(); }
};

// The app's local notifications.
class LocalPushNotification {
public:
    static void AllClear();
};

}  // namespace game
