/*
 * Keeps the car-wash shop's progress in the settings store: customers left, day, meta points,
 * upgrade levels, goods shelves and tutorial state. Most reads are clamped to the range the shop
 * can use, and the steps that raise or lower a value start from that clamped read, so a damaged
 * number does not spread. Only the meta point writers can save the store themselves; the other
 * changes wait for a later save. Upgrade limits come from the lengths of the tables in
 * MetaGameParameters.
 */
#include "game/save/MetaGameSaveData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "game/save/MetaGameParameters.h"

namespace game {

using eng::Prefs;

namespace {

constexpr int kDefaultCustomers = MetaGameParameters::MAX_CUSTOMERS_NUM;
constexpr int kFirstDay = 1;
constexpr int kFirstGoodsShelfs = 1;

// Lives in memory only, so a shelf count other than this one has to be set again on each launch.
int gGoodsShelfCount = 4;

// Corrects only the answer and leaves the stored number as it is. The bounds must satisfy lo <=
// hi, as std::clamp requires.
int ReadClamped(std::string_view key, int fallback, int lo, int hi) {
    return std::clamp(Prefs::GetInt(key, fallback), lo, hi);
}

void SaveIf(bool save) {
    if (save) Prefs::Save();
}

// Sums are taken in 64 bits so a huge reward saturates at the cap instead of
// wrapping into a negative purse.
int ClampPoint(std::int64_t v) {
    // The lower bound of 0 means an overdrawn purse ends empty: 300 points less 500 is stored as
    // 0, with no sign to the caller, who must check the price beforehand.
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, MetaGameSaveData::MAX_HAVE_POINT));
}

// Takes the length from the array's type, so adding a row to a table raises that upgrade's highest
// level without a change here.
template <size_t N, class T>
constexpr int Rows(const std::array<T, N>&) {
    return static_cast<int>(N);
}

// Raises a level by one while it is below `top`.
void Raise(std::string_view key, int top) {
    // With a top of 8, a stored 50 reads as 8 and nothing is written, while a stored -3 reads as 0
    // and becomes 1. At the top the call does nothing and says nothing, so callers should check
    // the level before charging.
    const int level = ReadClamped(key, 0, 0, top);
    if (level < top) Prefs::SetInt(key, level + 1);
}

}  // namespace

int MetaGameSaveData::GetNumberOfRemainingCustomers() {
    return ReadClamped(NUMBER_OF_REMAINING_CUSTOMERS, kDefaultCustomers, 0, MetaGameParameters::MAX_CUSTOMERS_NUM);
}

void MetaGameSaveData::DecreaseNumberOfRemainingCustomers() {
    const int left = GetNumberOfRemainingCustomers();
    // The day does not roll over by itself at zero; the call only logs an error. Starting the next
    // day takes ResetNumberOfRemainingCustomers and PassInGameDays.
    if (left <= 0) {
        eng::Log::Error("これ以上 客の数を減らせない");
        return;
    }
    Prefs::SetInt(NUMBER_OF_REMAINING_CUSTOMERS, left - 1);
}

void MetaGameSaveData::ResetNumberOfRemainingCustomers() {
    Prefs::SetInt(NUMBER_OF_REMAINING_CUSTOMERS, MetaGameParameters::MAX_CUSTOMERS_NUM);
}

int MetaGameSaveData::GetInGameDays() {
    return ReadClamped(IN_GAME_DAYS, kFirstDay, kFirstDay, std::numeric_limits<int>::max());
}

void MetaGameSaveData::PassInGameDays() {
    const int day = GetInGameDays();
    // Adding one to the largest int would be undefined behaviour, so the day count stops there.
    if (day < std::numeric_limits<int>::max()) Prefs::SetInt(IN_GAME_DAYS, day + 1);
}

void MetaGameSaveData::ResetInGameDays() { Prefs::SetInt(IN_GAME_DAYS, kFirstDay); }

int MetaGameSaveData::GetHaveMetaPoint() { return ReadClamped(HAVE_META_POINT, 0, 0, MAX_HAVE_POINT); }

void MetaGameSaveData::SetHaveMetaPoint(int _point, bool _save) {
    Prefs::SetInt(HAVE_META_POINT, ClampPoint(_point));
    SaveIf(_save);
}

void MetaGameSaveData::AddHaveMetaPoint(int _point, bool _save) {
    Prefs::SetInt(HAVE_META_POINT, ClampPoint(std::int64_t{GetHaveMetaPoint()} + _point));
    SaveIf(_save);
}

void MetaGameSaveData::ReduceHaveMetaPoint(int _point, bool _save) {
    Prefs::SetInt(HAVE_META_POINT, ClampPoint(std::int64_t{GetHaveMetaPoint()} - _point));
    SaveIf(_save);
}

void MetaGameSaveData::SetPrevHaveMetaPoint(int _point, bool _save) {
    // Stored unclamped, unlike the purse itself, and read back the same way.
    Prefs::SetInt(PREV_HAVE_META_POINT, _point);
    SaveIf(_save);
}

int MetaGameSaveData::GetPrevHaveMetaPoint() { return Prefs::GetInt(PREV_HAVE_META_POINT, 0); }

int MetaGameSaveData::GetCarWashSpeedLevel() {
    return ReadClamped(UPGRADE_CAR_WASH_SPEED_LEVEL, 0, 0, Rows(MetaGameParameters::WASH_SPEED));
}
void MetaGameSaveData::AddUpgradeCarWashSpeed() {
    Raise(UPGRADE_CAR_WASH_SPEED_LEVEL, Rows(MetaGameParameters::WASH_SPEED));
}

int MetaGameSaveData::GetNumberOfCarsLevel() {
    return ReadClamped(UPGRADE_NUMBER_OF_CARS_LEVEL, 0, 0, Rows(MetaGameParameters::UPGRADE_NUMBER_OF_CARS_PRICE));
}
void MetaGameSaveData::AddUpgradeNumberOfCars() {
    Raise(UPGRADE_NUMBER_OF_CARS_LEVEL, Rows(MetaGameParameters::UPGRADE_NUMBER_OF_CARS_PRICE));
}

int MetaGameSaveData::GetCarWashQualityLevel() {
    return ReadClamped(UPGRADE_CAR_WASH_QUALITY_LEVEL, 0, 0, Rows(MetaGameParameters::WASH_CAR_QUALITY));
}
void MetaGameSaveData::AddUpgradeCarWashQuality() {
    Raise(UPGRADE_CAR_WASH_QUALITY_LEVEL, Rows(MetaGameParameters::WASH_CAR_QUALITY));
}

int MetaGameSaveData::GetEmploymentLevel() {
    return ReadClamped(UPGRADE_EMPLOYMENT_LEVEL, 0, 0, Rows(MetaGameParameters::EMPLOYMENT_PRICE));
}
void MetaGameSaveData::AddUpgradeEmployment() {
    Raise(UPGRADE_EMPLOYMENT_LEVEL, Rows(MetaGameParameters::EMPLOYMENT_PRICE));
}

int MetaGameSaveData::GetNumberOfGoodsShelfs() {
    // The lower bound is 1, not 0, because the first shelf is owned from the start. Keeping the
    // upper bound at 1 or more keeps the clamp valid.
    return ReadClamped(UPGRADE_NUMBER_OF_GOODS_SHELFS, kFirstGoodsShelfs, kFirstGoodsShelfs,
                       std::max(gGoodsShelfCount, kFirstGoodsShelfs));
}

void MetaGameSaveData::AddNumberOfGoodsShelfs() {
    const int bought = GetNumberOfGoodsShelfs();
    // The stored number is a count of shelves owned, not an upgrade level from 0, so the first
    // purchase writes 2.
    if (bought < gGoodsShelfCount) Prefs::SetInt(UPGRADE_NUMBER_OF_GOODS_SHELFS, bought + 1);
}

// A smaller count hides shelves without erasing them: with 4 stored and a count of 2 the answer is
// 2, and it is 4 again once the count returns to 4.
void MetaGameSaveData::SetGoodsShelfCount(int count) { gGoodsShelfCount = std::max(count, kFirstGoodsShelfs); }
int MetaGameSaveData::GoodsShelfCount() { return gGoodsShelfCount; }

bool MetaGameSaveData::IsPlayedTutorial() { return Prefs::GetInt(IS_PLAY_META_TUTORIAL, 0) == 1; }
void MetaGameSaveData::SetPlayedTutorial() { Prefs::SetInt(IS_PLAY_META_TUTORIAL, 1); }

int MetaGameSaveData::GetTutorialState() { return ReadClamped(META_TUTORIAL_STATE, 0, 0, MAX_TUTORIAL_STATE); }
void MetaGameSaveData::SetTutorialState(int _type) {
    // Clamped on writing as well as on reading, so a step outside the range is stored as the
    // nearest valid one.
    Prefs::SetInt(META_TUTORIAL_STATE, std::clamp(_type, 0, MAX_TUTORIAL_STATE));
}

}  // namespace game
