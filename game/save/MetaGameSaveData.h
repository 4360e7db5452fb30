// The car-wash shop's progress in the settings store: its money (meta points,
// apart from the main game's coins), the day and the customers still to come,
// the four upgrade levels, the goods shelves bought and the tutorial's step.
//
// Eleven integers, each under a key named like the constant that holds it. As in
// GameSaveData nothing is cached. Only the meta-point setters take a `save` flag;
// the level and counter setters write without saving, and their values reach
// the disk with the next save of the store (a payment or a result saves them
// together with what the player earned, in one transaction).
//
// Values are kept in their ranges on the way in and on the way out: a damaged or
// edited store never hands the shop a level outside its price tables.
#pragma once

#include <string_view>

namespace game {

class MetaGameSaveData {
public:
    MetaGameSaveData() = delete;

    // The keys are the save format: renaming one loses the players' shops.
    static constexpr std::string_view NUMBER_OF_REMAINING_CUSTOMERS = "NUMBER_OF_REMAINING_CUSTOMERS";
    static constexpr std::string_view IN_GAME_DAYS = "IN_GAME_DAYS";
    static constexpr std::string_view HAVE_META_POINT = "HAVE_META_POINT";
    static constexpr std::string_view PREV_HAVE_META_POINT = "PREV_HAVE_META_POINT";
    static constexpr std::string_view UPGRADE_CAR_WASH_SPEED_LEVEL = "UPGRADE_CAR_WASH_SPEED_LEVEL";
    static constexpr std::string_view UPGRADE_NUMBER_OF_CARS_LEVEL = "UPGRADE_NUMBER_OF_CARS_LEVEL";
    static constexpr std::string_view UPGRADE_CAR_WASH_QUALITY_LEVEL = "UPGRADE_CAR_WASH_QUALITY_LEVEL";
    static constexpr std::string_view UPGRADE_EMPLOYMENT_LEVEL = "UPGRADE_EMPLOYMENT_LEVEL";
    static constexpr std::string_view UPGRADE_NUMBER_OF_GOODS_SHELFS = "UPGRADE_NUMBER_OF_GOODS_SHELFS";
    static constexpr std::string_view IS_PLAY_META_TUTORIAL = "IS_PLAY_META_TUTORIAL";
    static constexpr std::string_view META_TUTORIAL_STATE = "META_TUTORIAL_STATE";

    static constexpr int MAX_HAVE_POINT = 9999999;
    // The tutorial's steps run 0 to 9.
    static constexpr int MAX_TUTORIAL_STATE = 9;

    // Customers still to be served today, 0 to MAX_CUSTOMERS_NUM. Decreasing at 0
    // logs and changes nothing.
    static int GetNumberOfRemainingCustomers();
    static void DecreaseNumberOfRemainingCustomers();
    static void ResetNumberOfRemainingCustomers();

    // The shop day's number, from 1 up.
    static int GetInGameDays();
    static void PassInGameDays();
    static void ResetInGameDays();

    // Meta points, 0 to MAX_HAVE_POINT: adding past the cap keeps the cap, spending
    // past the balance leaves 0.
    static int GetHaveMetaPoint();
    static void SetHaveMetaPoint(int _point, bool _save);
    static void AddHaveMetaPoint(int _point, bool _save);
    static void ReduceHaveMetaPoint(int _point, bool _save);
    // The balance just before the last earning; the count-up shows the difference.
    static void SetPrevHaveMetaPoint(int _point, bool _save);
    static int GetPrevHaveMetaPoint();

    // Each raise stops at the upgrade's highest level (the length of its table).
    static int GetCarWashSpeedLevel();
    static void AddUpgradeCarWashSpeed();
    static int GetNumberOfCarsLevel();
    static void AddUpgradeNumberOfCars();
    static int GetCarWashQualityLevel();
    static void AddUpgradeCarWashQuality();
    static int GetEmploymentLevel();
    static void AddUpgradeEmployment();

    // Goods shelves bought, 1 to the number of shelves the shop has; shelf 0 is
    // always open.
    static int GetNumberOfGoodsShelfs();
    static void AddNumberOfGoodsShelfs();
    // How many goods shelves the shop's scene holds (4 unless its data says another).
    static void SetGoodsShelfCount(int count);
    static int GoodsShelfCount();

    static bool IsPlayedTutorial();
    static void SetPlayedTutorial();
    static int GetTutorialState();
    static void SetTutorialState(int _type);
};

}  // namespace game
