/*
 * Checks the reward rules: when a gift box is due, what it pays, how far the treasure gauge moves,
 * which boss is shown and which multiplier the roulette gives. Rules that depend on progress read
 * it from the current preference store, so those tests write the level and counters first and then
 * call the rule. The others are plain functions run over tables. One scene test at the end turns a
 * real pointer and lets it sweep.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/GiftBoxManager.h"
#include "game/rewards/RewardTreasureManager.h"
#include "game/rewards/Roulette.h"
#include "support/Headless.h"

using namespace game;

namespace {

// Puts an empty in-memory store behind Prefs for each test. The pointer is cleared in TearDown,
// before the store it refers to is destroyed.
class RewardRules : public ::testing::Test {
protected:
    void SetUp() override {
        store = eng::SettingsStore::InMemory();
        eng::Prefs::SetCurrent(store.get());
    }
    void TearDown() override { eng::Prefs::SetCurrent(nullptr); }
    std::unique_ptr<eng::SettingsStore> store;
};

}  // namespace

// In the table c is the stored count, n the threshold and storedC the count after the check. A
// check that is not due adds one to the count; a due one sets it to 0 and draws a new threshold
// from 10 to 12. With c = 10 and n = 10, level 18 is due, while level 16 just moves the count to
// 11 and leaves the box for a later level.
TEST_F(RewardRules, GiftBoxDueCheckCountsLevelsAndSkipsTheLevelAfterABoss) {
    const struct {
        int c, n, level;
        bool due;
        int storedC;
    } cases[] = {
        {1, 10, 2, false, 2},     // the first check of a fresh game
        {9, 10, 17, false, 10},   // still short of the threshold
        {10, 10, 18, true, 0},    // reached: due, counting starts again
        {10, 10, 16, false, 11},  // level 16 follows boss level 15: only counted
        {15, 12, 21, false, 16},
        {12, 12, 22, true, 0},
    };
    for (const auto& k : cases) {
        store->SetInt(GiftBoxManager::PREF_GIFT_BOX_CLEAR_COUNT, k.c);
        store->SetInt(GiftBoxManager::PREF_GIFT_BOX_CREAR_NUM, k.n);
        store->SetInt("PREF_HIGH_LEVEL", k.level);
        SCOPED_TRACE(k.level);
        EXPECT_EQ(GiftBoxManager::CheckGiftBox(), k.due);
        EXPECT_EQ(store->GetInt(GiftBoxManager::PREF_GIFT_BOX_CLEAR_COUNT), k.storedC);
        const int n = store->GetInt(GiftBoxManager::PREF_GIFT_BOX_CREAR_NUM);
        if (k.due) {
            EXPECT_GE(n, 10);
            EXPECT_LE(n, 12);
        } else {
            EXPECT_EQ(n, k.n);
        }
    }
    // A fresh store counts from 1 toward 10.
    store->DeleteAll();
    // DeleteAll() removed the level along with the counters, so it is set again; the counters stay
    // absent to exercise their defaults.
    store->SetInt("PREF_HIGH_LEVEL", 2);
    EXPECT_FALSE(GiftBoxManager::CheckGiftBox());
    EXPECT_EQ(store->GetInt(GiftBoxManager::PREF_GIFT_BOX_CLEAR_COUNT), 2);
}

TEST_F(RewardRules, NextGiftBoxLevelStepsOverBossAndBonusLevels) {
    // The base is level + n - c: 17 + 10 - 9 = 18. When that lands on 10 or 20 the answer is one
    // further, so 15 + 10 - 5 = 20 gives 21 and 3 + 10 - 3 = 10 gives 11.
    const struct {
        int level, n, c, next;
    } cases[] = {{17, 10, 9, 18}, {15, 10, 5, 21}, {12, 11, 0, 23}, {3, 10, 3, 11}, {4, 12, 0, 16}};
    for (const auto& k : cases) {
        store->SetInt("PREF_HIGH_LEVEL", k.level);
        store->SetInt(GiftBoxManager::PREF_GIFT_BOX_CREAR_NUM, k.n);
        store->SetInt(GiftBoxManager::PREF_GIFT_BOX_CLEAR_COUNT, k.c);
        EXPECT_EQ(GiftBoxManager::GetNextStageNo(), k.next) << k.level;
    }
}

TEST(GiftBoxRules, DrawsAndFlyingCoins) {
    // Both ends of each band are listed. For an even draw from 0 to 99 the bands give 35, 30, 20,
    // 10 and 5 percent.
    const std::pair<int, int> draws[] = {{0, 200},  {34, 200},  {35, 300},  {64, 300},  {65, 500},
                                         {84, 500}, {85, 1000}, {94, 1000}, {95, 2000}, {99, 2000}};
    for (auto [r, coins] : draws) EXPECT_EQ(GiftBoxManager::PointFor(r), coins) << r;
    // 700 is not a prize PointFor() pays here; an unlisted amount falls back to 3 coins.
    const std::pair<int, int> flights[] = {{200, 3}, {300, 5}, {500, 8}, {1000, 12}, {2000, 16}, {700, 3}};
    for (auto [point, coins] : flights) EXPECT_EQ(GiftBoxManager::FlyingCoins(point), coins) << point;
    EXPECT_EQ(GiftBoxManager::InfoText(3), "Please choose 3 gifts!");
}

TEST_F(RewardRules, TreasureGainReachesTheLevelsTargetThenAddsTwenty) {
    RewardTreasureManager treasure;
    // Below the level's target the gain is the difference: 80 - 30 = 50 at level 10. At or above
    // it the gain is 20, but the gauge ends at 100, so level 16 at 90 gains 10.
    const struct {
        int level;
        float prev, gain;
    } cases[] = {
        {10, 30, 50},  // target 80
        {9, 60, 20},   // at the target of 60
        {4, 0, 100},   // fills at once
        {1, 0, 40}, {2, 0, 30}, {3, 30, 30}, {5, 0, 50}, {6, 50, 50}, {7, 0, 20}, {16, 90, 10}, {25, 80, 20},
    };
    for (const auto& k : cases) {
        store->SetInt("PREF_HIGH_LEVEL", k.level);
        EXPECT_FLOAT_EQ(treasure.CheckPlusPoint(k.prev), k.gain) << "level " << k.level << " at " << k.prev;
    }
}

TEST(TreasureRules, TheBossOfTheGroupOfFive) {
    // The rows fit ((level - 2) % stages) / 5, held inside the boss list. Level 31 of 20 stages
    // gives 29 % 20 = 9 and so boss 1. Level 600 of 200 gives 598 % 200 = 198 and 198 / 5 = 39,
    // which is held to 19.
    const struct {
        int level, stages, k;
    } cases[] = {
        {7, 20, 1},  {4, 20, 0},  {6, 20, 0},  {11, 20, 1}, {21, 20, 3},
        {22, 20, 0}, {26, 20, 0}, {31, 20, 1}, {100, 20, 3},
        {1, 20, 0},    // the first level points before the list: the first boss
        {600, 200, 19},  // a long stage list points past it: the last
    };
    for (const auto& c : cases)
        EXPECT_EQ(RewardTreasureManager::BossIndex(c.level, c.stages), c.k) << "level " << c.level;
}

TEST(RouletteRules, TheStoppedPointerSetsTheMultiplier) {
    // The pairs 20/21, 57/58 and 123/124 are the borders between multipliers; a lower angle pays
    // more.
    const std::pair<float, int> cases[] = {{90, 3},  {10, 5},  {150, 2}, {0, 5},   {20, 5},
                                           {21, 4},  {57, 4},  {58, 3},  {123, 3}, {124, 2}, {180, 2}};
    for (auto [angle, m] : cases) EXPECT_EQ(Roulette::MultiplierFor(angle), m) << angle;
    // The angle runs from the first point to the second, in degrees: straight up is 90 and
    // straight left is 180.
    EXPECT_FLOAT_EQ(Roulette::GetAngle(0, 0, 0, 10), 90.0f);
    EXPECT_NEAR(Roulette::GetAngle(5, 5, -5, 5), 180.0f, 1e-3f);
}

class RouletteScene : public testing_support::HeadlessTest {};

TEST_F(RouletteScene, PointerSweepsTheUpperHalfAndStopsWhereItStands) {
    eng::GameObject* hub = eng::GameObject::Create("Arrow");
    eng::GameObject* tip = eng::GameObject::Create("Tip", hub->transform());
    // The tip sits 100 to the right of the hub as its child, so turning the hub by 90 degrees puts
    // it straight above. The result is read from hub to tip, and the turn set here becomes the
    // measured angle.
    tip->transform()->SetLocalPosition({100, 0, 0});
    auto* wheel = eng::GameObject::Create("Roulette")->AddComponent<Roulette>();
    wheel->arrow = hub;
    wheel->startTarget = hub;
    wheel->endTarget = tip;
    for (auto [degrees, m] : {std::pair{90.0f, 3}, {10.0f, 5}, {150.0f, 2}}) {
        hub->transform()->SetLocalEulerAngles({0, 0, degrees});
        EXPECT_EQ(wheel->CheckResult(), m) << degrees;
    }
    hub->transform()->SetLocalEulerAngles({0, 0, 0});
    // Both start outside the possible range, so the first frame replaces them.
    float lo = 1000, hi = -1000;
    for (int f = 0; f < 240; ++f) {
        Frames(1);
        lo = std::min(lo, wheel->Angle());
        hi = std::max(hi, wheel->Angle());
    }
    // The low bound allows a small overshoot below 0, and the high one requires the sweep to come
    // close to 180 within the 240 frames.
    EXPECT_GE(lo, -8.0f);
    EXPECT_GE(hi, 169.0f);
    wheel->Stop();
    const float at = wheel->Angle();
    Frames(10);
    EXPECT_FLOAT_EQ(wheel->Angle(), at);
}
