/*
 * Runs the daily gift window from two stored values, the next claim time and the number of gifts
 * taken. Show calls Init to read them afresh, picks the buttons by getableFlg and starts the
 * frame's pulse. ClickOk and a successful video both end in GetItem, which grants the gift at
 * index getPresentNum, saves, and refreshes the row and the countdown. The buttons share
 * enableClickFlg, which bars further presses while a claim or a video is under way.
 */
#include "game/rewards/DailyBonus.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/flow/AdManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/rewards/DailyItem.h"
#include "game/rewards/GiftCoinAnimation.h"
#include "game/rewards/RewardControls.h"
#include "game/save/GameSaveData.h"

namespace game {

using namespace rewards;

int DailyBonus::FlyingCoins(int amount) {
    if (amount >= 2500) return 16;
    if (amount >= 2000) return 12;
    if (amount >= 1500) return 8;
    if (amount >= 1000) return 5;
    return 3;
}

// 90061 seconds are a day, an hour, a minute and a second, and give "01:01:01"; the day itself is
// not shown.
std::string DailyBonus::Countdown(int64_t remainingSeconds) {
    if (remainingSeconds <= 0) return "00:00:00";
    const int64_t belowDay = remainingSeconds % DateTime::SECONDS_PER_DAY;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(belowDay / 3600),
                  static_cast<int>(belowDay / 60 % 60), static_cast<int>(belowDay % 60));
    return text;
}

GiftCoinAnimation* DailyBonus::LastCoinAnim() const { return coinAnim_.Get(); }

void DailyBonus::Awake() { SetActive(obj, false); }

DateTime DailyBonus::ReadNow() const { return DateTime::Now().AddHours(debugAddHours); }

// Also sets nextPresentString. The default date doubles as the sign that no claim time is on
// record, and an unreadable value is turned into it, so Init must call this before it tests the
// string.
DateTime DailyBonus::ReadNextPresentDate() {
    nextPresentString = eng::Prefs::GetString(PREF_NEXT_PRESENT_DAY_TIME, defaultDayTime);
    if (auto t = DateTime::Parse(nextPresentString, format)) return *t;
    // A damaged claim time must not lock the row for good: the gift is due.
    eng::Log::Warning("DailyBonus: unreadable " + std::string(PREF_NEXT_PRESENT_DAY_TIME) + " \"" +
                      nextPresentString + "\"; the next gift is due");
    nextPresentString = defaultDayTime;
    return DateTime::Parse(defaultDayTime, format).value_or(DateTime());
}

// Goes by the store and the clock, not by the members for count and date, so it can be asked
// before the window has opened. The order of the tests matters: next is only read once it is known
// to have parsed.
bool DailyBonus::IsClaimableNow() const {
    if (eng::Prefs::GetInt(PREF_GET_PRESENT_NUM, 0) >= static_cast<int>(itemList.size())) return false;
    const std::string stored = eng::Prefs::GetString(PREF_NEXT_PRESENT_DAY_TIME, defaultDayTime);
    const auto next = DateTime::Parse(stored, format);
    return stored == defaultDayTime || !next || *next - ReadNow() <= 0;
}

void DailyBonus::Init() {
    SetActive(obj, false);
    nowDate = ReadNow();
    nowString = nowDate.ToString(format);
    nextPresentDate = ReadNextPresentDate();
    getPresentNum = eng::Prefs::GetInt(PREF_GET_PRESENT_NUM, 0);
    RefreshItems();
    if (nextPresentString == defaultDayTime) {
        getableFlg = true;
    } else {
        getableFlg = nextPresentDate - nowDate <= 0;
        eng::Log::Info(getableFlg ? "ログボ獲得！" : "ログボはまだ早い。");
    }
    RefreshCountdown();
}

// Gifts are taken in row order: with a count of 3, items 0 to 2 are ticked and the frame goes to
// item 3. The IsAllCollected check must come before the lookup, as the count then lies past the
// last item.
void DailyBonus::RefreshItems() {
    for (size_t i = 0; i < itemList.size(); ++i)
        if (DailyItem* item = itemList[i].Get()) item->Check(static_cast<int>(i) < getPresentNum);
    eng::GameObject* frame = getFrame.Get();
    if (!frame) return;
    if (IsAllCollected()) {
        frame->SetActive(false);
        return;
    }
    // A damaged store can hold a negative count: no gift frame to place then.
    if (getPresentNum < 0) return;
    if (DailyItem* next = itemList[getPresentNum].Get()) {
        const eng::Vector3 at = next->transform()->Position();
        eng::Vector3 p = frame->transform()->Position();
        // Only x and y follow the gift; the frame keeps its own depth.
        frame->transform()->SetPosition({at.x, at.y, p.z});
    }
}

void DailyBonus::Show() {
    // Init comes first because it settles getableFlg, which chooses the buttons below.
    Init();
    SetActive(obj, true);
    if (getableFlg) {
        SetActive(okButton, true);
        SetActive(rewardButton, false);
        SetActive(noThanksButton, false);
    } else {
        SetActive(okButton, false);
        SetActive(noThanksButton, false);
        // The video control stands (shaded) while the gift is not yet due.
        SetActive(rewardButton, true);
    }
    SetActive(returnButton, true);
    StartCoroutine(PulseFrame());
}

eng::Task DailyBonus::PulseFrame() {
    co_await eng::NextFrame();
    eng::GameObject* frame = getFrame.Get();
    if (!frame) co_return;
    // Each Show starts an endless pulse, so a running one is stopped and the scale put back to 1
    // before the next.
    eng::Tween::Kill(frame);
    frame->transform()->SetLocalScale({1, 1, 1});
    eng::Tween::Scale(frame->transform(), eng::Vector2(1.05f, 1.05f), 0.5f).SetLoops(-1, eng::LoopType::PingPong);
}

void DailyBonus::Update() {
    SetActive(rewardFade, !VideoAvailable() || IsAllCollected());
    intervalTime -= eng::Time::DeltaTime();
    // With the default of 0 the first frame refreshes at once, then it is about once a second.
    // Small delays do not add up in the text, as it is worked out from the clock each time.
    if (intervalTime < 0) {
        intervalTime = 1;
        RefreshCountdown();
    }
}

void DailyBonus::RefreshCountdown() {
    nowDate = ReadNow();
    nextPresentDate = ReadNextPresentDate();
    if (auto* t = dynamic_cast<eng::Texted*>(dayTimeText.Get())) t->SetText(Countdown(nextPresentDate - nowDate));
}

void DailyBonus::ClickOk() {
    if (!enableClickFlg || IsAllCollected()) return;
    // The claim control only shows while the gift is due; a press that reaches
    // it otherwise must not hand out a second gift within the day.
    if (!getableFlg) return;
    PlayButtonSound();
    SetActive(okButton, false);
    SetActive(returnButton, false);
    enableClickFlg = false;
    GetItem(false);
    // The timer may outlast this object, so the callback keeps a Ref and checks it before touching
    // anything.
    const eng::Ref<DailyBonus> self = this;
    WaitAfterExec(1.0f, [self] {
        if (DailyBonus* d = self.Get()) {
            SetActive(d->returnButton, true);
            d->enableClickFlg = true;
        }
    });
}

void DailyBonus::ClicRewardButton() {
    if (!enableClickFlg || !VideoAvailable() || IsAllCollected()) return;
    PlayButtonSound();
    SetActive(rewardButton, false);
    SetActive(noThanksButton, false);
    SetActive(returnButton, false);
    // Stays off until CompleteRewardedVideo turns it on again, whether or not the video succeeded.
    enableClickFlg = false;
    const eng::Ref<DailyBonus> self = this;
    AdManager::Instance()->ShowRewardedVideo(AdManager::DAILY_BONUS, [self](bool success) {
        if (DailyBonus* d = self.Get()) d->CompleteRewardedVideo(success);
    });
}

void DailyBonus::CompleteRewardedVideo(bool _success) {
    if (_success) GetItem(true);
    enableClickFlg = true;
    const eng::Ref<DailyBonus> self = this;
    WaitAfterExec(1.5f, [self] {
        if (DailyBonus* d = self.Get()) SetActive(d->obj, false);
    });
}

void DailyBonus::ClickClose() {
    if (!enableClickFlg) return;
    PlayButtonSound();
    SetActive(obj, false);
    if (GiftCoinAnimation* burst = coinAnim_.Get()) eng::Destroy(burst->gameObject());
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::TITLE);
}

// Gives the next gift and moves the row on by one. A video gift (_reward true) leaves the stored
// claim time alone; a plain claim at 09:30 sets it to 09:30 the next day.
void DailyBonus::GetItem(bool _reward) {
    if (getPresentNum < 0 || IsAllCollected()) return;
    DailyItem* gift = itemList[getPresentNum].Get();
    if (!gift) return;
    gift->CheckAnimation();

    // The gift, the claim time and the count are one event: saved together.
    eng::Prefs::Transaction claim;
    switch (gift->dailyItem) {
        case DailyItem::WASHER: {
            const int no = DailyItem::WasherNo(gift->num);
            GameSaveData::SetUnlockCrusher(no, true);
            GameSaveData::SetSelectCrusherNo(no);
            break;
        }
        case DailyItem::BG: {
            const int no = DailyItem::BGNo(gift->num);
            GameSaveData::SetUnlockBG(no, true);
            GameSaveData::SetSelectBGNo(no);
            break;
        }
        case DailyItem::COIN: {
            // The old total has to be noted before the gift is added, or both would be the same.
            GameSaveData::SetPrevHavePoint(GameSaveData::GetHavePoint(), true);
            GameSaveData::AddHavePoint(gift->num, true);
            if (CommonUIManager* common = CommonUIManager::Instance()) common->PlayAddPointAnim();
            if (eng::GameObject* prefab = giftCoinAnimTemplate.Get()) {
                // A burst from an earlier gift is removed first, as coinAnim_ tracks only one.
                if (GiftCoinAnimation* old = coinAnim_.Get()) eng::Destroy(old->gameObject());
                eng::Transform* parent = obj ? obj->transform() : transform();
                eng::GameObject* burst = eng::Instantiate(prefab, parent);
                burst->transform()->SetPosition(gift->transform()->Position());
                burst->SetActive(true);
                if (auto* anim = burst->GetComponent<GiftCoinAnimation>()) {
                    coinAnim_ = anim;
                    anim->Play(FlyingCoins(gift->num), coinMoveAnchor.Get());
                }
            }
            break;
        }
    }
    if (!_reward) {
        nextPresentString = ReadNow().AddDays(1).ToString(format);
        eng::Prefs::SetString(PREF_NEXT_PRESENT_DAY_TIME, nextPresentString);
    }
    // Raised only after the gift has been looked up, since the count was its index; RefreshItems
    // then moves the frame to the next gift.
    getPresentNum += 1;
    eng::Prefs::SetInt(PREF_GET_PRESENT_NUM, getPresentNum);
    eng::Prefs::Save();
    claim.Commit();
    getableFlg = false;
    RefreshItems();
    RefreshCountdown();
}

}  // namespace game
