// The daily gift and the login bonus, played headless through touches on the
// real content, with the phone's clock pinned: the first start, coming back
// after some days, a clock moved back, the 24 hours between two claims and the
// coins each gift flies.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/LocalClock.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Texted.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/minigame/MiniGameCheckManager.h"
#include "game/rewards/DailyBonus.h"
#include "game/rewards/DailyItem.h"
#include "game/rewards/GiftCoinAnimation.h"
#include "game/rewards/LoginBonus.h"
#include "game/save/GameSaveData.h"
#include "game/stage/MainScene.h"
#include "support/GameE2E.h"

using namespace game;
using eng::CivilTime;
using eng::GameObject;

namespace {

class DailyLoginE2E : public testing_support::GameE2ETest {
protected:
    void Boot(const CivilTime& now, const std::function<void()>& save = {}) {
        GameE2ETest::Boot(now, save);
        login = eng::FindObjectOfType<LoginBonus>();
        daily = eng::FindObjectOfType<DailyBonus>();
        ASSERT_NE(login, nullptr);
        ASSERT_NE(daily, nullptr);
    }

    void OpenDaily() {
        Tap(MainScene::Instance()->bonusButton.Get());
        ASSERT_TRUE(daily->GetShowFlg());
    }
    std::string Countdown() { return dynamic_cast<eng::Texted*>(daily->dayTimeText.Get())->GetText(); }
    bool Shown(const eng::Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

    LoginBonus* login = nullptr;
    DailyBonus* daily = nullptr;
};

TEST_F(DailyLoginE2E, FirstStartStoresTheDateAndTheFirstGiftIsDue) {
    Boot({2026, 3, 14, 21, 30, 0});
    EXPECT_FALSE(login->IsShow());
    EXPECT_EQ(GameSaveData::GetHavePoint(), 0);
    EXPECT_EQ(eng::Prefs::GetString(LoginBonus::PREF_BEFORE_PLAY), "2026/03/14");

    OpenDaily();
    EXPECT_TRUE(Shown(daily->okButton));
    EXPECT_FALSE(Shown(daily->rewardButton));
    EXPECT_EQ(Countdown(), "00:00:00");
    const eng::Vector3 frame = daily->getFrame->transform()->Position();
    const eng::Vector3 first = daily->itemList[0]->transform()->Position();
    EXPECT_FLOAT_EQ(frame.x, first.x);
    EXPECT_FLOAT_EQ(frame.y, first.y);

    Tap(daily->okButton.Get());
    const DailyItem& gift = *daily->itemList[0];
    ASSERT_EQ(gift.dailyItem, DailyItem::COIN);
    EXPECT_EQ(GameSaveData::GetHavePoint(), gift.num);
    EXPECT_EQ(eng::Prefs::GetInt(DailyBonus::PREF_GET_PRESENT_NUM), 1);
    EXPECT_EQ(eng::Prefs::GetString(DailyBonus::PREF_NEXT_PRESENT_DAY_TIME), "2026/03/15 21:30:00");
    EXPECT_TRUE(gift.checkObj->activeSelf());
    EXPECT_FLOAT_EQ(daily->getFrame->transform()->Position().x, daily->itemList[1]->transform()->Position().x);
    // The close control comes back a second after the claim, and leads to the title.
    EXPECT_FALSE(Shown(daily->returnButton));
    Seconds(1.0f);
    eng::LocalClock::Pin({2026, 3, 14, 21, 30, 5});
    Seconds(1.1f);
    EXPECT_EQ(Countdown(), "23:59:55");
    Tap(daily->returnButton.Get());
    EXPECT_FALSE(daily->GetShowFlg());
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::TITLE);

    // Saved at once: the next start has the coins and the claim.
    const int paid = gift.num;
    Boot({2026, 3, 15, 0, 0, 0});
    EXPECT_EQ(GameSaveData::GetHavePoint(), paid + 500);  // and a day of login bonus
    EXPECT_EQ(daily->getPresentNum, 1);
}

// The mini-game offer that falls due while the gift window is up waits for it
// to close, instead of opening over it.
TEST_F(DailyLoginE2E, AMiniGameOfferWaitsUntilTheGiftWindowIsClosed) {
    Boot({2026, 3, 14, 12, 0, 0}, [] {
        GameSaveData::SetHighLevel(7, false);
        GameSaveData::SetPlayMiniGameLevel(7);
    });
    MiniGameCheckManager* offer = MiniGameCheckManager::Instance();
    ASSERT_NE(offer, nullptr);
    OpenDaily();
    GameSaveData::SetPlayMiniGameLevel(1);  // now due
    Seconds(1.0f);
    EXPECT_FALSE(offer->IsShow());
    Tap(daily->okButton.Get());
    Seconds(2.0f);
    EXPECT_FALSE(offer->IsShow());
    Tap(daily->returnButton.Get());
    Seconds(0.5f);
    EXPECT_TRUE(offer->IsShow());
}

TEST_F(DailyLoginE2E, TheNextGiftIsDueTwentyFourHoursAfterTheClaimNotAtMidnight) {
    Boot({2026, 3, 14, 21, 30, 0}, [] {
        eng::Prefs::SetString(DailyBonus::PREF_NEXT_PRESENT_DAY_TIME, "2026/03/15 21:30:00");
        eng::Prefs::SetInt(DailyBonus::PREF_GET_PRESENT_NUM, 1);
    });
    const struct {
        CivilTime at;
        bool due;
        const char* countdown;
    } cases[] = {
        {{2026, 3, 15, 0, 0, 0}, false, "21:30:00"},
        {{2026, 3, 15, 21, 29, 59}, false, "00:00:01"},
        {{2026, 3, 15, 21, 30, 0}, true, "00:00:00"},
    };
    for (const auto& c : cases) {
        eng::LocalClock::Pin(c.at);
        OpenDaily();
        EXPECT_EQ(daily->GetGetableFlg(), c.due) << c.countdown;
        EXPECT_EQ(Shown(daily->okButton), c.due);
        // Not yet due: the video control stands under its shade.
        EXPECT_EQ(Shown(daily->rewardButton), !c.due);
        EXPECT_TRUE(Shown(daily->rewardFade) || c.due);
        EXPECT_EQ(Countdown(), c.countdown);
        Tap(daily->returnButton.Get());
    }
    // A clock moved back before the claim time keeps the gift locked.
    eng::LocalClock::Pin({2026, 3, 10, 12, 0, 0});
    EXPECT_FALSE(daily->IsClaimableNow());
}

TEST_F(DailyLoginE2E, AGiftTakenWithTheVideoLeavesTheClaimTime) {
    Boot({2026, 3, 14, 21, 30, 0}, [] {
        eng::Prefs::SetString(DailyBonus::PREF_NEXT_PRESENT_DAY_TIME, "2026/03/14 22:00:00");
        eng::Prefs::SetInt(DailyBonus::PREF_GET_PRESENT_NUM, 2);
    });
    OpenDaily();
    ASSERT_FALSE(daily->GetGetableFlg());
    // No rewarded video exists in this build: its control does nothing.
    Tap(daily->rewardButton.Get());
    EXPECT_EQ(daily->getPresentNum, 2);
    // What a finished video hands out.
    const DailyItem& gift = *daily->itemList[2];
    const int coins = GameSaveData::GetHavePoint();
    daily->CompleteRewardedVideo(true);
    EXPECT_EQ(GameSaveData::GetHavePoint(), coins + gift.num);
    EXPECT_EQ(eng::Prefs::GetInt(DailyBonus::PREF_GET_PRESENT_NUM), 3);
    EXPECT_EQ(eng::Prefs::GetString(DailyBonus::PREF_NEXT_PRESENT_DAY_TIME), "2026/03/14 22:00:00");
    Seconds(1.6f);
    EXPECT_FALSE(daily->GetShowFlg());
    // The following gift is still due at the stored time.
    eng::LocalClock::Pin({2026, 3, 14, 22, 0, 0});
    OpenDaily();
    EXPECT_TRUE(Shown(daily->okButton));
    Tap(daily->okButton.Get());
    EXPECT_EQ(eng::Prefs::GetInt(DailyBonus::PREF_GET_PRESENT_NUM), 4);
    EXPECT_EQ(eng::Prefs::GetString(DailyBonus::PREF_NEXT_PRESENT_DAY_TIME), "2026/03/15 22:00:00");
}

TEST_F(DailyLoginE2E, CoinGiftsFlyCoinsByAmountAndItemGiftsAreOwnedAndChosen) {
    // The shipped row: gift 7 pays 1200, gift 8 is crusher 14, gift 15 pays 2500.
    Boot({2026, 3, 14, 21, 30, 0}, [] { eng::Prefs::SetInt(DailyBonus::PREF_GET_PRESENT_NUM, 6); });
    const struct {
        int index;
        int flying;
    } coinGifts[] = {{6, 5}, {14, 16}};
    for (const auto& c : coinGifts) {
        eng::Prefs::SetInt(DailyBonus::PREF_GET_PRESENT_NUM, c.index);
        eng::Prefs::DeleteKey(DailyBonus::PREF_NEXT_PRESENT_DAY_TIME);
        OpenDaily();
        ASSERT_EQ(daily->itemList[c.index]->dailyItem, DailyItem::COIN);
        Tap(daily->okButton.Get());
        Seconds(0.2f);
        ASSERT_NE(daily->LastCoinAnim(), nullptr);
        EXPECT_EQ(daily->LastCoinAnim()->ShownCount(), c.flying) << daily->itemList[c.index]->num << " coins";
        Seconds(2.0f);
        EXPECT_EQ(daily->LastCoinAnim()->ShownCount(), 0);
        Tap(daily->returnButton.Get());
    }

    eng::Prefs::SetInt(DailyBonus::PREF_GET_PRESENT_NUM, 7);
    eng::Prefs::DeleteKey(DailyBonus::PREF_NEXT_PRESENT_DAY_TIME);
    OpenDaily();
    ASSERT_EQ(daily->itemList[7]->dailyItem, DailyItem::WASHER);
    Tap(daily->okButton.Get());
    EXPECT_TRUE(GameSaveData::IsUnlockCrusher(14));
    EXPECT_EQ(GameSaveData::GetSelectCrusherNo(), 14);
}

TEST_F(DailyLoginE2E, WithEveryGiftCollectedTheRowIsDone) {
    Boot({2026, 3, 14, 21, 30, 0}, [] { eng::Prefs::SetInt(DailyBonus::PREF_GET_PRESENT_NUM, 16); });
    ASSERT_EQ(daily->itemList.size(), 16u);
    OpenDaily();
    Frames(2);
    EXPECT_FALSE(daily->getFrame->activeSelf());
    EXPECT_TRUE(daily->rewardFade->activeSelf());
    const int coins = GameSaveData::GetHavePoint();
    daily->ClickOk();
    daily->GetItem(false);
    EXPECT_EQ(GameSaveData::GetHavePoint(), coins);
    EXPECT_EQ(eng::Prefs::GetInt(DailyBonus::PREF_GET_PRESENT_NUM), 16);
    for (const auto& item : daily->itemList) EXPECT_TRUE(item->checkObj->activeSelf());
}

TEST_F(DailyLoginE2E, LoginBonusPaysEachNewDayOnceAndNeverForAClockMovedBack) {
    Boot({2026, 3, 1, 9, 0, 0});
    const struct {
        CivilTime at;
        int paid;
        const char* stored;
    } starts[] = {
        {{2026, 3, 4, 8, 0, 0}, 1500, "2026/03/04"},   // three calendar days later
        {{2026, 3, 4, 23, 0, 0}, 0, "2026/03/04"},     // the same day again
        {{2026, 3, 16, 7, 0, 0}, 5000, "2026/03/16"},  // twelve days: ten days' worth
        {{2026, 3, 10, 7, 0, 0}, 0, "2026/03/16"},     // the clock put back: the later day stays
        {{2026, 3, 16, 12, 0, 0}, 0, "2026/03/16"},    // and forward again to the same day
        {{2026, 3, 17, 0, 0, 1}, 500, "2026/03/17"},   // the next real day pays once
        {{2026, 3, 17, 8, 0, 0}, 0, "2026/03/17"},
    };
    for (const auto& s : starts) {
        const int before = GameSaveData::GetHavePoint();
        Boot(s.at);
        SCOPED_TRACE(s.stored);
        EXPECT_EQ(GameSaveData::GetHavePoint() - before, s.paid);
        EXPECT_EQ(login->IsShow(), s.paid > 0);
        EXPECT_EQ(eng::Prefs::GetString(LoginBonus::PREF_BEFORE_PLAY), s.stored);
        if (s.paid > 0) {
            EXPECT_EQ(dynamic_cast<eng::Texted*>(login->bonusText.Get())->GetText(), std::to_string(s.paid));
            Tap(login->obj->transform()->Find("Panel/OkButton")->gameObject());
            EXPECT_FALSE(login->IsShow());
        }
    }
}

}  // namespace
