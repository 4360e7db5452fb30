// What follows a cleared level, played headless through touches: the result's
// next control, the gift boxes when they are due, and the treasure gauge that
// fills level by level, gives its crusher or 1000 coins, and after the first
// boss level leads into the car-wash shop.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Texted.h"
#include "engine/scene/World.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/rewards/GiftBoxManager.h"
#include "game/rewards/GiftBoxScript.h"
#include "game/rewards/GiftCoin.h"
#include "game/rewards/GiftCoinAnimation.h"
#include "game/rewards/RewardTreasureManager.h"
#include "game/save/GameSaveData.h"
#include "game/stage/MainScene.h"
#include "game/stage/ResultManager.h"
#include "support/GameE2E.h"

using namespace game;

namespace {

std::string TextOf(const eng::Ref<eng::Component>& c) { return dynamic_cast<eng::Texted*>(c.Get())->GetText(); }
bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }

class AfterResultE2E : public testing_support::GameE2ETest {
protected:
    // The player stands on `level` with today's gift taken and no mini-game due; `more` adds to the save.
    void BootAt(int level, const std::function<void()>& more = {}) {
        Boot({2026, 3, 14, 12, 0, 0}, [level, more] {
            eng::Prefs::SetInt("PREF_HIGH_LEVEL", level);
            eng::Prefs::SetInt("PREF_PREV_HIGH_LEVEL", level - 1);
            eng::Prefs::SetString("PREF_NEXT_PRESENT_DAY_TIME", "2999/01/01 00:00:00");
            GameSaveData::SetPlayMiniGameLevel(level);  // no mini-game offer in the way
            if (more) more();
        });
        gifts = eng::FindObjectOfType<GiftBoxManager>();
        treasure = eng::FindObjectOfType<RewardTreasureManager>();
        ASSERT_NE(gifts, nullptr);
        ASSERT_NE(treasure, nullptr);
    }
    // Plays the level to its end (the stage's own end of a level) and presses
    // the result's next control.
    void ClearAndNext() {
        StartLevel();
        MainScene::Instance()->Clear();
        Seconds(1.0f);
        Tap(ResultManager::Instance()->nextButton.Get());
    }

    GiftBoxManager* gifts = nullptr;
    RewardTreasureManager* treasure = nullptr;
};

TEST_F(AfterResultE2E, ThreeGiftBoxesPayOnceEachThenTheTreasureFollows) {
    BootAt(11, [] {
        eng::Prefs::SetInt(GiftBoxManager::PREF_GIFT_BOX_CLEAR_COUNT, 10);
        eng::Prefs::SetInt(GiftBoxManager::PREF_GIFT_BOX_CREAR_NUM, 10);
    });
    ClearAndNext();
    ASSERT_TRUE(gifts->IsShow());
    EXPECT_FALSE(treasure->IsShow());
    EXPECT_EQ(TextOf(gifts->infoText), "Please choose 3 gifts!");
    EXPECT_EQ(eng::Prefs::GetInt(GiftBoxManager::PREF_GIFT_BOX_CLEAR_COUNT), 0);
    ASSERT_EQ(gifts->giftBox.size(), 9u);

    eng::AudioSystem* audio = world().GetService<eng::AudioSystem>();
    int coins = GameSaveData::GetHavePoint();
    const std::set<int> amounts{200, 300, 500, 1000, 2000};
    for (int k : {4, 0, 8}) {
        eng::GameObject* box = gifts->giftBox[k]->gameObject();
        Tap(box);
        const int paid = GameSaveData::GetHavePoint() - coins;
        EXPECT_TRUE(amounts.count(paid)) << paid;
        EXPECT_FALSE(box->activeSelf());
        const size_t slot = gifts->openBoxNoList.size() - 1;
        ASSERT_TRUE(gifts->coins[slot]);
        EXPECT_EQ(TextOf(gifts->coins[slot]->pointText), std::to_string(paid) + "P");
        EXPECT_EQ(gifts->giftCoinAnims[slot]->coinNum, GiftBoxManager::FlyingCoins(paid));
        coins += paid;
        // An opened box pays nothing a second time.
        gifts->ClickGiftBox(k);
        EXPECT_EQ(GameSaveData::GetHavePoint(), coins);
    }
    // The allowance is used: another box pays nothing and makes no sound.
    const uint64_t sounds = audio->OneShotCount();
    Tap(gifts->giftBox[1]->gameObject());
    EXPECT_EQ(GameSaveData::GetHavePoint(), coins);
    EXPECT_EQ(audio->OneShotCount(), sounds);

    // The video offer stands shaded; "No thanks" comes 2 s later and leads on.
    EXPECT_TRUE(Shown(gifts->rewardButton));
    EXPECT_TRUE(Shown(gifts->rewardFade));
    EXPECT_FALSE(Shown(gifts->noThanksButton));
    gifts->CompleteRewardedVideo(false);
    EXPECT_EQ(gifts->selectNum, 3);
    Seconds(2.0f);
    ASSERT_TRUE(Shown(gifts->noThanksButton));
    Tap(gifts->noThanksButton.Get());
    EXPECT_FALSE(gifts->IsShow());
    EXPECT_TRUE(gifts->coins.empty());
    EXPECT_TRUE(treasure->IsShow());
}

TEST_F(AfterResultE2E, AWatchedVideoAllowsSixBoxesAndThenTheLeaveControl) {
    BootAt(11, [] { eng::Prefs::SetInt(GiftBoxManager::PREF_GIFT_BOX_CLEAR_COUNT, 10); });
    ClearAndNext();
    ASSERT_TRUE(gifts->IsShow());
    for (int k = 0; k < 3; ++k) Tap(gifts->giftBox[k]->gameObject());
    gifts->CompleteRewardedVideo(true);
    EXPECT_EQ(TextOf(gifts->infoText), "Please choose 6 gifts!");
    EXPECT_FALSE(Shown(gifts->rewardButton));
    for (int k = 3; k < 5; ++k) Tap(gifts->giftBox[k]->gameObject());
    EXPECT_FALSE(Shown(gifts->nextButton));
    const int coins = GameSaveData::GetHavePoint();
    Tap(gifts->giftBox[5]->gameObject());
    EXPECT_GT(GameSaveData::GetHavePoint(), coins);
    EXPECT_TRUE(Shown(gifts->nextButton));
    Tap(gifts->giftBox[6]->gameObject());
    EXPECT_EQ(gifts->openBoxNoList.size(), 6u);
    Tap(gifts->nextButton.Get());
    EXPECT_TRUE(treasure->IsShow());
}

TEST_F(AfterResultE2E, TheLevelAfterABossNeverBringsAGiftBox) {
    BootAt(15, [] {
        eng::Prefs::SetInt(GiftBoxManager::PREF_GIFT_BOX_CLEAR_COUNT, 12);
        eng::Prefs::SetFloat("PREF_TREASURE_GAUGE", 10);
    });
    ClearAndNext();
    EXPECT_FALSE(gifts->IsShow());
    EXPECT_EQ(eng::Prefs::GetInt(GiftBoxManager::PREF_GIFT_BOX_CLEAR_COUNT), 13);
    EXPECT_TRUE(treasure->IsShow());
}

TEST_F(AfterResultE2E, AnUnfilledGaugeReturnsToTheTitleByItself) {
    BootAt(8, [] { eng::Prefs::SetFloat("PREF_TREASURE_GAUGE", 60); });
    ClearAndNext();  // now on level 9: target 60, so 20 more
    ASSERT_TRUE(treasure->IsShow());
    EXPECT_FLOAT_EQ(GameSaveData::GetTreasureGauge(), 80);
    EXPECT_EQ(TextOf(treasure->percentText), "60%");
    EXPECT_FLOAT_EQ(treasure->treasureBoxImage->ClipRegion().height, 0.6f);
    Seconds(1.0f);
    EXPECT_EQ(TextOf(treasure->percentText), "80%");
    // The box is drawn from the bottom up to the gauge.
    EXPECT_FLOAT_EQ(treasure->treasureBoxImage->ClipRegion().height, 0.8f);
    EXPECT_FALSE(Shown(treasure->nextButton));
    Seconds(1.2f);
    EXPECT_FALSE(treasure->IsShow());
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::TITLE);
}

TEST_F(AfterResultE2E, TheFirstLevelsFillTheBoxWithCrusherSeventeen) {
    BootAt(3, [] { eng::Prefs::SetFloat("PREF_TREASURE_GAUGE", 0); });
    ClearAndNext();  // level 4 with an empty gauge: the whole box at once
    ASSERT_TRUE(treasure->IsShow());
    EXPECT_TRUE(treasure->stage3Flg);
    EXPECT_FALSE(treasure->coinFlg);
    EXPECT_TRUE(GameSaveData::IsUnlockCrusher(17));
    EXPECT_EQ(GameSaveData::GetSelectCrusherNo(), 17);
    EXPECT_FLOAT_EQ(GameSaveData::GetTreasureGauge(), 0);
    EXPECT_EQ(GameSaveData::GetTreasureIndex(), 1);
    EXPECT_EQ(treasure->treasureResultImage->SpriteName(), "treasure_box_stage3");
    Seconds(1.5f);
    EXPECT_FALSE(treasure->IsOpened());
    Seconds(0.4f);
    EXPECT_TRUE(treasure->IsOpened());
    ASSERT_TRUE(Shown(treasure->nextButton));
    Seconds(3.0f);  // an opened treasure waits for its player
    EXPECT_TRUE(treasure->IsShow());
    Tap(treasure->nextButton.Get());
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::TITLE);
    EXPECT_EQ(GameSaveData::GetSelectCrusherNo(), 17);
}

TEST_F(AfterResultE2E, AnOwnedBossCrusherPaysAThousandCoinsAndTheFirstBossLeadsToTheCarWash) {
    BootAt(5, [] {
        eng::Prefs::SetFloat("PREF_TREASURE_GAUGE", 50);
        GameSaveData::SetUnlockCrusher(18, false);
        GameSaveData::SetUnlockCrusher(3, false);
        GameSaveData::SetSelectCrusherNo(3);
    });
    ClearAndNext();  // boss level 5 cleared: level 6, target 100
    ASSERT_TRUE(treasure->IsShow());
    EXPECT_TRUE(treasure->coinFlg);
    const int coins = GameSaveData::GetHavePoint();
    // The coins are saved with the emptied gauge as the box appears: a player
    // who quits now keeps both.
    EXPECT_EQ(treasure->gaveCoins, 1000);
    EXPECT_EQ(GameSaveData::GetPrevHavePoint(), coins - 1000);
    Seconds(2.0f);
    ASSERT_TRUE(treasure->IsOpened());
    EXPECT_TRUE(Shown(treasure->resultCoinAnchor));
    EXPECT_EQ(TextOf(treasure->getPoint), "+1000");
    EXPECT_EQ(GameSaveData::GetSelectCrusherNo(), 3);
    Tap(treasure->nextButton.Get());
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::METAGAME);
    CommonUIManager* common = CommonUIManager::Instance();
    ASSERT_TRUE(Shown(common->homeButtonObj));
    Tap(common->homeButtonObj.Get());
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameManager::TITLE);

    Boot({2026, 3, 14, 12, 5, 0});
    EXPECT_EQ(GameSaveData::GetHavePoint(), coins);
    EXPECT_FLOAT_EQ(GameSaveData::GetTreasureGauge(), 0);
    EXPECT_EQ(GameSaveData::GetSelectCrusherNo(), 3);
}

}  // namespace
