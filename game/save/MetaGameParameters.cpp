/*
 * Copies one set of shop prices into the static tables and answers what a wash pays and how many
 * cars and lanes a level gives, bringing out-of-range levels to the nearest table end.
 */
#include "game/save/MetaGameParameters.h"

#include <algorithm>

namespace game {

namespace {
MetaGameParameters::Prices gPrices;
}

void MetaGameParameters::Apply(const Prices& prices) {
    // The whole set is kept for Current() beside the separate tables, so a new price field needs a
    // line here too, or its table keeps the default.
    gPrices = prices;
    DEFAULT_WASH_COMPLETE_PRICE = prices.washCompletePrice;
    GOODS_PRICE = prices.goodsPrice;
    GOODS_SHELF_PRICE = prices.goodsShelfPrice;
    WASH_CAR_NUM = prices.washCarNum;
    WASH_CAR_QUALITY = prices.washCarQuality;
    UPGRADE_WASH_SPEED_PRICE = prices.washSpeedPrice;
    UPGRADE_NUMBER_OF_CARS_PRICE = prices.numberOfCarsPrice;
    UPGRADE_WASH_CAR_QUALITY_PRICE = prices.washCarQualityPrice;
    EMPLOYMENT_PRICE = prices.employmentPrice;
}

const MetaGameParameters::Prices& MetaGameParameters::Current() { return gPrices; }

float MetaGameParameters::CarWashQualityMultiplier(int qualityLevel) {
    if (qualityLevel <= 0) return 1.0f;
    // Level Q sits at index Q - 1: level 9 is cut to 5 and reads index 4, the last multiplier.
    const int last = static_cast<int>(WASH_CAR_QUALITY.size());
    return WASH_CAR_QUALITY[std::min(qualityLevel, last) - 1];
}

int MetaGameParameters::CarWashPrice(int qualityLevel) {
    // 100 x 1.4f is 140.00000x in single precision: the cut keeps 140.
    const float price = static_cast<float>(DEFAULT_WASH_COMPLETE_PRICE) * CarWashQualityMultiplier(qualityLevel);
    return static_cast<int>(price);
}

int MetaGameParameters::WashCarNum(int numberOfCarsLevel) {
    const int last = static_cast<int>(WASH_CAR_NUM.size());
    const int level = std::clamp(numberOfCarsLevel, 0, last);
    return level == 0 ? 1 : WASH_CAR_NUM[level - 1];
}

int MetaGameParameters::LaneNum(int numberOfCarsLevel) {
    // The higher threshold must be tested first, since level 6 also passes the test for 3.
    if (numberOfCarsLevel >= 6) return 3;
    if (numberOfCarsLevel >= 3) return 2;
    return 1;
}

}  // namespace game
