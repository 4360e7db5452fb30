/*
 * Compares today's date with the stored one and pays for the days between. Start runs Init once,
 * and DebugOpen runs it again with yesterday in place of the stored date. Init hides the window
 * first and shows it again only when coins were paid.
 */
#include "game/rewards/LoginBonus.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "game/flow/CommonUIManager.h"
#include "game/rewards/RewardControls.h"
#include "game/save/GameSaveData.h"

namespace game {

// Multiplies in 64 bits so a huge gap cannot overflow before the clamp. At 500 a day, 3 days give
// 1500, 12 give 5000 and -1 gives 0. bonusPoint must not be negative, or the clamp's bounds would
// be reversed.
int LoginBonus::CoinsFor(int days, int bonusPoint) {
    const long long coins = static_cast<long long>(days) * bonusPoint;
    return static_cast<int>(std::clamp<long long>(coins, 0, static_cast<long long>(bonusPoint) * MAX_DAYS));
}

void LoginBonus::Init() {
    if (obj) obj->SetActive(false);
    paidDays = paidCoins = 0;
    const DateTime today = DateTime::Now().AddDays(debugAddDay).Date();
    std::string lastString = eng::Prefs::GetString(PREF_BEFORE_PLAY, DEFAULT_DAY);
    if (pretendYesterday_) {
        lastString = today.AddDays(-1).ToString(FORMAT);
        pretendYesterday_ = false;
    }
    std::optional<DateTime> last = DateTime::Parse(lastString, FORMAT);
    if (!last) {
        // A damaged date counts as a first start: nothing paid, today stored.
        eng::Log::Warning("LoginBonus: unreadable " + std::string(PREF_BEFORE_PLAY) + " \"" + lastString + "\"");
        // Taking the first-start value also skips the branch that dereferences last, which is
        // empty here.
        lastString = DEFAULT_DAY;
    }

    // Open until Init returns, so coins cannot be stored without the date that stops them being
    // paid twice.
    eng::Prefs::Transaction check;
    if (lastString != DEFAULT_DAY) {
        const int days = static_cast<int>((today - *last) / DateTime::SECONDS_PER_DAY);
        const int coins = CoinsFor(days, bonusPoint);
        eng::Log::Info(std::to_string(days) + "日分のログボで:" + std::to_string(coins) + "ポイント獲得！");
        if (coins > 0) {
            GameSaveData::SetPrevHavePoint(GameSaveData::GetHavePoint(), true);
            GameSaveData::AddHavePoint(coins, true);
            if (CommonUIManager* common = CommonUIManager::Instance()) common->PlayAddPointAnim();
            paidDays = days;
            paidCoins = coins;
        }
        if (auto* t = dynamic_cast<eng::Texted*>(bonusText.Get())) t->SetText(std::to_string(coins));
        if (obj) obj->SetActive(coins > 0);
        if (days < 0) {
            // The clock stands before the last check: keep the later day.
            eng::Log::Info("LoginBonus: the clock is behind " + lastString + "; nothing paid, the date kept");
            return;
        }
    }
    // Reached on a first start and on a second check the same day too; the latter has 0 days and
    // pays nothing.
    eng::Prefs::SetString(PREF_BEFORE_PLAY, today.ToString(FORMAT));
    eng::Prefs::Save();
}

void LoginBonus::Update() {
    if (eng::GameObject* rays = lineworkEffect.Get()) rays->transform()->Rotate({0, 0, -1});
}

void LoginBonus::ClickClose() {
    rewards::PlayButtonSound();
    if (obj) obj->SetActive(false);
}

void LoginBonus::DebugOpen() {
    pretendYesterday_ = true;
    Init();
}

}  // namespace game
