// The progress arithmetic of the main stage: the single-precision percentages
// the bar shows, the upgrade prices and the boss rhythm.
#include <gtest/gtest.h>

#include "game/stage/MainScene.h"
#include "game/stage/ResultManager.h"
#include "game/stage/StageManager.h"

using game::MainScene;

TEST(StageProgress, TenObjectsShowTheSinglePrecisionPercentages) {
    // Two and four broken read 19 and 39: 1 - 0.8f is just below 0.2.
    const int expected[11] = {0, 10, 19, 30, 39, 50, 60, 70, 80, 90, 100};
    for (int d = 0; d <= 10; ++d) EXPECT_EQ(MainScene::ProgressPercent(d, 10), expected[d]) << d << " broken";
    EXPECT_FLOAT_EQ(MainScene::RemainingShare(0, 10), 1.0f);
    EXPECT_FLOAT_EQ(MainScene::RemainingShare(10, 10), 0.0f);
}

TEST(StageProgress, AStageWithoutObjectsReadsNothingBroken) {
    EXPECT_EQ(MainScene::ProgressPercent(0, 0), 0);
    EXPECT_FLOAT_EQ(MainScene::RemainingShare(3, 0), 1.0f);
    EXPECT_EQ(MainScene::ProgressPercent(12, 10), 100);  // clamped
}

TEST(StageProgress, UpgradePriceAndLevelStopAtTheirCaps) {
    struct Case {
        int count, price, level;
    } cases[] = {{0, 100, 1}, {1, 200, 2}, {97, 9800, 98}, {98, 9900, 99}, {150, 9900, 99}};
    for (const Case& c : cases) {
        EXPECT_EQ(MainScene::UpgradePrice(c.count), c.price) << c.count;
        EXPECT_EQ(MainScene::UpgradeLevel(c.count), c.level) << c.count;
    }
}

TEST(StageProgress, BossLevelsComeEveryFifthPositionOfTheLoop) {
    for (int level : {5, 10, 15, 20, 25, 40}) EXPECT_TRUE(MainScene::IsBossLevel(level, 20)) << level;
    for (int level : {1, 4, 6, 19, 21, 24}) EXPECT_FALSE(MainScene::IsBossLevel(level, 20)) << level;
    // A list of 7: the rhythm restarts with each loop (level 8 is position 0 again).
    EXPECT_TRUE(MainScene::IsBossLevel(5, 7));
    EXPECT_FALSE(MainScene::IsBossLevel(10, 7));
    EXPECT_TRUE(MainScene::IsBossLevel(12, 7));
}

TEST(StageProgress, RandomStageGroupsFollowTheLevel) {
    const int groups[][2] = {{-1, -1}, {0, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {9, 2}, {10, 3}, {12, 3}, {13, -1}, {99, -1}};
    for (auto [level, group] : groups) EXPECT_EQ(game::StageManager::GroupNoForLevel(level), group) << level;
}

// What a level ends on and what it pays, by the last percentage the bar showed,
// climbing one percent a frame: the thresholds sit at 80, 90 and 100 exactly.
TEST(StageProgress, StarsAndPayoutsAroundEachThreshold) {
    struct Case {
        int percent;
        MainScene::ClearType type;
        int stars, coins;
    } cases[] = {
        {0, MainScene::NONE, 0, 10},      {79, MainScene::NONE, 0, 10},    {80, MainScene::PER_80, 1, 30},
        {89, MainScene::PER_80, 1, 30},   {90, MainScene::PER_90, 2, 50},  {99, MainScene::PER_90, 2, 50},
        {100, MainScene::PER_100, 3, 100},
    };
    for (const Case& c : cases) {
        MainScene::ClearType type = MainScene::NONE;
        for (int p = 0; p <= c.percent; ++p) type = MainScene::NextClearType(type, p);
        EXPECT_EQ(type, c.type) << c.percent << "%";
        EXPECT_EQ(game::ResultManager::StarsFor(type), c.stars) << c.percent << "%";
        EXPECT_EQ(game::ResultManager::CoinsFor(type), c.coins) << c.percent << "%";
    }
    // From 80 on, one star a frame: a frame that shows 100 after one that showed 85
    // gives the second star, and the next frame the third.
    MainScene::ClearType type = MainScene::NextClearType(MainScene::NONE, 85);
    for (MainScene::ClearType expected : {MainScene::PER_90, MainScene::PER_100}) {
        type = MainScene::NextClearType(type, 100);
        EXPECT_EQ(type, expected);
    }
    // Two breaks in one frame from 79 to 91 give the first star only: the frame
    // never showed 80 to 89 (the stage's rule, checked end to end elsewhere).
    EXPECT_EQ(MainScene::NextClearType(MainScene::NONE, 91), MainScene::NONE);
}
