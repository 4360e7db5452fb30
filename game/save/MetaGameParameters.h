// The car-wash shop's tuning: what a day brings, what a wash pays, and the price
// tables of the four shop upgrades. Set once at start, never changed while playing.
//
// The upgrade tables are read by row = the level the shop is at now: row L is
// the price of going from L to L + 1, column 0 in meta points, column 1 in the
// main game's coins. Their row count is the highest level of that upgrade.
#pragma once

#include <array>

namespace game {

using MetaPriceRow = std::array<int, 2>;  // meta points, coins

// What the shop charges and pays. The shop's data file sets them once at start
// (Apply); these are the values the shop was designed with.
struct MetaPrices {
    // Meta points one car wash pays before the quality multiplier.
    int washCompletePrice = 100;
    std::array<int, 4> goodsPrice{20, 20, 20, 20};
    // Meta points that open goods shelf 0 to 3; shelf 0 is open from the start.
    std::array<int, 4> goodsShelfPrice{0, 1000, 3000, 5000};
    // Cars one washing cycle admits at number-of-cars levels 1 to 8 (level 0: one).
    std::array<int, 8> washCarNum{2, 3, 4, 5, 6, 7, 8, 9};
    // What a wash pays is multiplied by this at quality levels 1 to 5 (level 0: 1.0).
    std::array<float, 5> washCarQuality{1.1f, 1.2f, 1.4f, 1.7f, 2.0f};
    std::array<MetaPriceRow, 8> washSpeedPrice{
        {{100, 0}, {1000, 1000}, {2000, 2000}, {3000, 3000}, {5000, 5000}, {8000, 8000}, {10000, 10000}, {50000, 50000}}};
    std::array<MetaPriceRow, 8> numberOfCarsPrice{
        {{500, 500}, {1000, 1000}, {2000, 2000}, {3000, 3000}, {5000, 5000}, {8000, 8000}, {10000, 10000}, {50000, 50000}}};
    std::array<MetaPriceRow, 5> washCarQualityPrice{{{1000, 1000}, {3000, 3000}, {5000, 5000}, {10000, 10000}, {50000, 50000}}};
    std::array<MetaPriceRow, 4> employmentPrice{{{10000, 10000}, {20000, 20000}, {30000, 30000}, {50000, 50000}}};
};

class MetaGameParameters {
public:
    MetaGameParameters() = delete;

    // Car-wash customers of one shop day; the day gauge counts them down.
    static constexpr int MAX_CUSTOMERS_NUM = 5;
    // Goods customers the shop keeps walking about at all times.
    static constexpr int BUYING_GOODS_CUSTOMERS_NUM = 5;
    using PriceRow = MetaPriceRow;
    using Prices = MetaPrices;
    static void Apply(const Prices& prices);
    static const Prices& Current();

    // The tables under the names the shop's parts use. Their lengths are fixed:
    // the number of rows is the highest level of each upgrade.
    static inline int DEFAULT_WASH_COMPLETE_PRICE = 100;
    static inline std::array<int, 4> GOODS_PRICE = Prices{}.goodsPrice;
    static inline std::array<int, 4> GOODS_SHELF_PRICE = Prices{}.goodsShelfPrice;
    // One entry per wash-speed level; only the count matters (the highest level).
    static constexpr std::array<float, 8> WASH_SPEED{1, 1, 1, 1, 1, 1, 1, 1};
    static inline std::array<int, 8> WASH_CAR_NUM = Prices{}.washCarNum;
    static inline std::array<float, 5> WASH_CAR_QUALITY = Prices{}.washCarQuality;
    static inline std::array<PriceRow, 8> UPGRADE_WASH_SPEED_PRICE = Prices{}.washSpeedPrice;
    static inline std::array<PriceRow, 8> UPGRADE_NUMBER_OF_CARS_PRICE = Prices{}.numberOfCarsPrice;
    static inline std::array<PriceRow, 5> UPGRADE_WASH_CAR_QUALITY_PRICE = Prices{}.washCarQualityPrice;
    static inline std::array<PriceRow, 4> EMPLOYMENT_PRICE = Prices{}.employmentPrice;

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
