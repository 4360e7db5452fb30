// The car-wash shop's tuning: what a day brings, what a wash pays, and the price
// tables of the four shop upgrades. Set once, never changed while playing.
//
// The upgrade tables are read by row = the level the shop is at now: row L is
// the price of going from L to L + 1, column 0 in meta points, column 1 in the
// main game's coins. Their row count is the highest level of that upgrade.
#pragma once

#include <array>

namespace game {

class MetaGameParameters {
public:
    MetaGameParameters() = delete;

    // Car-wash customers of one shop day; the day gauge counts them down.
    static constexpr int MAX_CUSTOMERS_NUM = 5;
    // Goods customers the shop keeps walking about at all times.
    static constexpr int BUYING_GOODS_CUSTOMERS_NUM = 5;
    // Meta points one car wash pays before the quality multiplier.
    static constexpr int DEFAULT_WASH_COMPLETE_PRICE = 100;

    static constexpr std::array<int, 4> GOODS_PRICE{20, 20, 20, 20};
    // Meta points that open goods shelf 0 to 3; shelf 0 is open from the start.
    static constexpr std::array<int, 4> GOODS_SHELF_PRICE{0, 1000, 3000, 5000};
    // One entry per wash-speed level; only the count matters (the highest level).
    static constexpr std::array<float, 8> WASH_SPEED{1, 1, 1, 1, 1, 1, 1, 1};
    // Cars one washing cycle admits at number-of-cars levels 1 to 8 (level 0: one).
    static constexpr std::array<int, 8> WASH_CAR_NUM{2, 3, 4, 5, 6, 7, 8, 9};
    // What a wash pays is multiplied by this at quality levels 1 to 5 (level 0: 1.0).
    static constexpr std::array<float, 5> WASH_CAR_QUALITY{1.1f, 1.2f, 1.4f, 1.7f, 2.0f};

    using PriceRow = std::array<int, 2>;  // meta points, coins
    static constexpr std::array<PriceRow, 8> UPGRADE_WASH_SPEED_PRICE{
        {{100, 0}, {1000, 1000}, {2000, 2000}, {3000, 3000}, {5000, 5000}, {8000, 8000}, {10000, 10000}, {50000, 50000}}};
    static constexpr std::array<PriceRow, 8> UPGRADE_NUMBER_OF_CARS_PRICE{
        {{500, 500}, {1000, 1000}, {2000, 2000}, {3000, 3000}, {5000, 5000}, {8000, 8000}, {10000, 10000}, {50000, 50000}}};
    static constexpr std::array<PriceRow, 5> UPGRADE_WASH_CAR_QUALITY_PRICE{
        {{1000, 1000}, {3000, 3000}, {5000, 5000}, {10000, 10000}, {50000, 50000}}};
    static constexpr std::array<PriceRow, 4> EMPLOYMENT_PRICE{{{10000, 10000}, {20000, 20000}, {30000, 30000}, {50000, 50000}}};

    // The multiplier of a wash at quality level Q: 1.0 at 0, WASH_CAR_QUALITY[Q - 1]
    // above. Levels outside the table answer its nearest end.
    static float CarWashQualityMultiplier(int qualityLevel);
    // What one wash pays at quality level Q, in meta points: 100, 110, 120, 140, 170, 200.
    // Taken in single precision and cut toward zero, the way the shop always paid.
    static int CarWashPrice(int qualityLevel);
    // Cars one washing cycle admits at number-of-cars level L: L + 1.
    static int WashCarNum(int numberOfCarsLevel);
    // Lanes open at number-of-cars level L: 1 at 0 to 2, 2 at 3 to 5, 3 at 6 to 8.
    static int LaneNum(int numberOfCarsLevel);
};

}  // namespace game
