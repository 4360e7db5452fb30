/*
 * Checks the pure rules of the daily and login bonuses with tables of inputs and expected results,
 * mostly at the edges of each range.
 */
#include <gtest/gtest.h>

#include "game/rewards/DailyBonus.h"
#include "game/rewards/DailyItem.h"
#include "game/rewards/LoginBonus.h"

using namespace game;

TEST(DailyBonusRules, CoinsFlyByAmount) {
    const std::pair<int, int> cases[] = {{500, 3},   {999, 3},   {1000, 5},  {1200, 5},  {1499, 5},
                                         {1500, 8},  {1999, 8},  {2000, 12}, {2499, 12}, {2500, 16}, {9000, 16}};
    for (auto [amount, coins] : cases) EXPECT_EQ(DailyBonus::FlyingCoins(amount), coins) << amount;
}

TEST(DailyBonusRules, CountdownShowsHoursMinutesSecondsBelowADay) {
    // Whole days are dropped: 90061 is 86400 + 3661, which leaves 01:01:01, and exactly 86400
    // shows zeros. Negative time also shows zeros.
    const std::pair<int64_t, const char*> cases[] = {{-30, "00:00:00"},     {0, "00:00:00"},
                                                     {1, "00:00:01"},       {3599, "00:59:59"},
                                                     {86399, "23:59:59"},   {86400, "00:00:00"},
                                                     {90061, "01:01:01"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(DailyBonus::Countdown(seconds), text) << seconds;
}

TEST(DailyBonusRules, ItemPlacesNameTheDailyCataloguesEntries) {
    // Places 0 to 3 map to washers 13 to 16 and places 0 to 4 to backgrounds 5 to 9; a place
    // outside gives 0.
    EXPECT_EQ(DailyItem::WasherNo(0), 13);
    EXPECT_EQ(DailyItem::WasherNo(3), 16);
    EXPECT_EQ(DailyItem::WasherNo(4), 0);
    EXPECT_EQ(DailyItem::WasherNo(-1), 0);
    EXPECT_EQ(DailyItem::BGNo(0), 5);
    EXPECT_EQ(DailyItem::BGNo(4), 9);
    EXPECT_EQ(DailyItem::BGNo(5), 0);
}

TEST(LoginBonusRules, FiveHundredADayUpToTenDays) {
    // Twelve days pay the same as ten. The huge count times 500 does not fit a 32-bit int, so it
    // catches a cap applied after an int product.
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {1, 500}, {3, 1500}, {10, 5000}, {12, 5000}, {100000000, 5000}};
    for (auto [days, coins] : cases) EXPECT_EQ(LoginBonus::CoinsFor(days, 500), coins) << days;
}
