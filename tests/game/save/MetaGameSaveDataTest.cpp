/*
 * Drives the static save accessors against whichever store Prefs currently points at, checking the
 * returned values and, in many places, the raw stored keys as well. The fixture hands each test an
 * empty in-memory store and detaches it afterwards, so nothing saved by one test reaches the next.
 * One test swaps in a store on disk to see which writes are flushed. The closing parameter test
 * needs no store, since it checks plain functions from a level to a price, a car count or a lane
 * count.
 */
#include "game/save/MetaGameSaveData.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/prefs/SettingsStore.h"
#include "game/save/MetaGameParameters.h"
#include "tests/engine/prefs/PrefsTestDir.h"

using eng::Prefs;
using eng::SettingsStore;
using game::MetaGameParameters;
using game::MetaGameSaveData;

// The clamp cases below write the cap out as 9999999, so changing the constant stops the build
// here first.
static_assert(MetaGameSaveData::MAX_HAVE_POINT == 9999999);
static_assert(MetaGameParameters::MAX_CUSTOMERS_NUM == 5 && MetaGameParameters::Prices{}.washCompletePrice == 100);
// The wash-speed upgrade from level 0 costs meta points only.
static_assert(MetaGameParameters::Prices{}.washSpeedPrice[0][0] == 100 &&
              MetaGameParameters::Prices{}.washSpeedPrice[0][1] == 0);

namespace {

class MetaGameSaveDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::SetCurrent(store.get());
        // The shelf count is set through a static call and so outlives the fixture object. A test
        // that lowers it, as the two-shelf case does, relies on this reset to 4 before and after.
        MetaGameSaveData::SetGoodsShelfCount(4);
    }
    void TearDown() override {
        // Prefs was given a raw pointer, so it is detached before the fixture destroys the store
        // that the pointer refers to.
        Prefs::SetCurrent(nullptr);
        MetaGameSaveData::SetGoodsShelfCount(4);
    }
    std::unique_ptr<SettingsStore> store = SettingsStore::InMemory();
};

TEST_F(MetaGameSaveDataTest, FreshInstallReadsTheDefaults) {
    // The store is empty, so each getter has to supply its own default. They are not all zero:
    // customers start at 5, days at 1 and shelves at 1.
    EXPECT_EQ(MetaGameSaveData::GetNumberOfRemainingCustomers(), 5);
    EXPECT_EQ(MetaGameSaveData::GetInGameDays(), 1);
    EXPECT_EQ(MetaGameSaveData::GetHaveMetaPoint(), 0);
    EXPECT_EQ(MetaGameSaveData::GetPrevHaveMetaPoint(), 0);
    EXPECT_EQ(MetaGameSaveData::GetCarWashSpeedLevel(), 0);
    EXPECT_EQ(MetaGameSaveData::GetNumberOfCarsLevel(), 0);
    EXPECT_EQ(MetaGameSaveData::GetCarWashQualityLevel(), 0);
    EXPECT_EQ(MetaGameSaveData::GetEmploymentLevel(), 0);
    EXPECT_EQ(MetaGameSaveData::GetNumberOfGoodsShelfs(), 1);
    EXPECT_FALSE(MetaGameSaveData::IsPlayedTutorial());
    EXPECT_EQ(MetaGameSaveData::GetTutorialState(), 0);
}

TEST_F(MetaGameSaveDataTest, RemainingCustomersCountDownToZeroAndNoFurther) {
    // Five decreases from the default 5 give 4, 3, 2, 1 and 0; the sixth call after the loop must
    // leave 0.
    for (int expected = 4; expected >= 0; --expected) {
        MetaGameSaveData::DecreaseNumberOfRemainingCustomers();
        EXPECT_EQ(MetaGameSaveData::GetNumberOfRemainingCustomers(), expected);
    }
    MetaGameSaveData::DecreaseNumberOfRemainingCustomers();
    // Reading the raw key shows that the stored number itself stops at 0, not just the getter's
    // answer. The default of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(Prefs::GetInt("NUMBER_OF_REMAINING_CUSTOMERS", -1), 0);
    MetaGameSaveData::ResetNumberOfRemainingCustomers();
    EXPECT_EQ(MetaGameSaveData::GetNumberOfRemainingCustomers(), 5);

    MetaGameSaveData::PassInGameDays();
    MetaGameSaveData::PassInGameDays();
    // Two passed days on top of the default day 1 store 1 + 1 + 1 = 3.
    EXPECT_EQ(Prefs::GetInt("IN_GAME_DAYS", 0), 3);
    MetaGameSaveData::ResetInGameDays();
    EXPECT_EQ(MetaGameSaveData::GetInGameDays(), 1);
}

TEST_F(MetaGameSaveDataTest, MetaPointsStayBetweenZeroAndTheCap) {
    struct Case {
        const char* what;
        int start;
        // Adding, reducing and setting share this signature, so one table can drive all three. The
        // flag asks for a save to disk, which these cases do not need.
        void (*op)(int, bool);
        int amount;
        int expected;
    };
    // The first case would reach 9999949 + 100 = 10000049 and is cut to 9999999. The second would
    // exceed the int range if added plainly, so the limit has to take effect without a wrapped
    // sum.
    const Case cases[] = {
        {"earning 100 fifty below the cap", 9999949, MetaGameSaveData::AddHaveMetaPoint, 100, 9999999},
        {"earning past int range", 9999999, MetaGameSaveData::AddHaveMetaPoint, INT_MAX, 9999999},
        {"spending more than the balance", 30, MetaGameSaveData::ReduceHaveMetaPoint, 100, 0},
        {"setting above the cap", 0, MetaGameSaveData::SetHaveMetaPoint, 12000000, 9999999},
        {"setting below zero", 500, MetaGameSaveData::SetHaveMetaPoint, -5, 0},
        {"an ordinary wash", 200, MetaGameSaveData::AddHaveMetaPoint, 140, 340},
    };
    for (const Case& c : cases) {
        // Writing the key directly sets the starting balance without going through the operations
        // under test, and makes each case independent of the one before.
        Prefs::SetInt("HAVE_META_POINT", c.start);
        c.op(c.amount, false);
        EXPECT_EQ(Prefs::GetInt("HAVE_META_POINT", -1), c.expected) << c.what;
    }
    // The previous balance is kept as given.
    MetaGameSaveData::SetPrevHaveMetaPoint(-7, false);
    // Unlike the current balance, the previous balance is not clamped, so -7 comes back unchanged.
    EXPECT_EQ(MetaGameSaveData::GetPrevHaveMetaPoint(), -7);
}

TEST_F(MetaGameSaveDataTest, MetaPointWritesWithSaveReachTheDiskAndLevelWritesWaitForTheNextSave) {
    // Declared outside the inner block so that the directory outlives the store opened in it.
    PrefsTestDir dir;
    {
        auto disk = SettingsStore::Open(dir.path());
        Prefs::SetCurrent(disk.get());
        MetaGameSaveData::AddUpgradeCarWashQuality();
        MetaGameSaveData::DecreaseNumberOfRemainingCustomers();
        {
            // A second store opened on the same path sees just what has been written out. The
            // missing key shows that the level change is still held in memory by the first store.
            auto peek = SettingsStore::Open(dir.path());
            EXPECT_FALSE(peek->HasKey("UPGRADE_CAR_WASH_QUALITY_LEVEL"));
        }
        // Saving the points writes out the whole store, so the earlier level and customer changes
        // are carried along with them.
        MetaGameSaveData::AddHaveMetaPoint(110, true);
        // The disk store dies at the end of this block, so Prefs must let go of it first.
        Prefs::SetCurrent(nullptr);
    }
    // Reopening reads from disk: 0 + 110 points, level 0 + 1, and 5 - 1 = 4 customers.
    auto again = SettingsStore::Open(dir.path());
    EXPECT_EQ(again->GetInt("HAVE_META_POINT"), 110);
    EXPECT_EQ(again->GetInt("UPGRADE_CAR_WASH_QUALITY_LEVEL"), 1);
    EXPECT_EQ(again->GetInt("NUMBER_OF_REMAINING_CUSTOMERS"), 4);
}

TEST_F(MetaGameSaveDataTest, UpgradesStopAtTheirHighestLevel) {
    struct Case {
        const char* key;
        void (*raise)();
        int (*get)();
        int top;
    };
    const Case cases[] = {
        {"UPGRADE_CAR_WASH_SPEED_LEVEL", MetaGameSaveData::AddUpgradeCarWashSpeed, MetaGameSaveData::GetCarWashSpeedLevel, 8},
        {"UPGRADE_NUMBER_OF_CARS_LEVEL", MetaGameSaveData::AddUpgradeNumberOfCars, MetaGameSaveData::GetNumberOfCarsLevel, 8},
        {"UPGRADE_CAR_WASH_QUALITY_LEVEL", MetaGameSaveData::AddUpgradeCarWashQuality,
         MetaGameSaveData::GetCarWashQualityLevel, 5},
        {"UPGRADE_EMPLOYMENT_LEVEL", MetaGameSaveData::AddUpgradeEmployment, MetaGameSaveData::GetEmploymentLevel, 4},
        {"UPGRADE_NUMBER_OF_GOODS_SHELFS", MetaGameSaveData::AddNumberOfGoodsShelfs,
         MetaGameSaveData::GetNumberOfGoodsShelfs, 4},
    };
    for (const Case& c : cases) {
        // Three calls beyond the top level must change nothing. Speed gets 8 + 3 = 11 calls and
        // stays at 8; shelves start at 1, so they reach 4 after three of their seven calls.
        for (int i = 0; i < c.top + 3; ++i) c.raise();
        EXPECT_EQ(c.get(), c.top) << c.key;
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.top) << c.key;
    }
    // A shop whose scene holds two shelves sells no third.
    store->DeleteAll();
    // With the store emptied the shelf count climbs from 1 again, and the five calls below must
    // stop at 2 instead of 4.
    MetaGameSaveData::SetGoodsShelfCount(2);
    for (int i = 0; i < 5; ++i) MetaGameSaveData::AddNumberOfGoodsShelfs();
    EXPECT_EQ(MetaGameSaveData::GetNumberOfGoodsShelfs(), 2);
}

TEST_F(MetaGameSaveDataTest, ADamagedStoreNeverHandsTheShopAValueOutsideItsRange) {
    struct Case {
        const char* key;
        int stored;
        int (*get)();
        int expected;
    };
    // Values are planted under the raw keys, past the clamps of the setters, so the getters have
    // to limit what they read. A number outside the range moves to the nearest end: 9 customers
    // read as 5, -2 as 0, and tutorial state 12 as 9.
    const Case cases[] = {
        {"NUMBER_OF_REMAINING_CUSTOMERS", 9, MetaGameSaveData::GetNumberOfRemainingCustomers, 5},
        {"NUMBER_OF_REMAINING_CUSTOMERS", -2, MetaGameSaveData::GetNumberOfRemainingCustomers, 0},
        {"IN_GAME_DAYS", -3, MetaGameSaveData::GetInGameDays, 1},
        {"HAVE_META_POINT", -40, MetaGameSaveData::GetHaveMetaPoint, 0},
        {"HAVE_META_POINT", 2000000000, MetaGameSaveData::GetHaveMetaPoint, 9999999},
        {"UPGRADE_CAR_WASH_QUALITY_LEVEL", 99, MetaGameSaveData::GetCarWashQualityLevel, 5},
        {"UPGRADE_NUMBER_OF_CARS_LEVEL", -1, MetaGameSaveData::GetNumberOfCarsLevel, 0},
        {"UPGRADE_NUMBER_OF_GOODS_SHELFS", 0, MetaGameSaveData::GetNumberOfGoodsShelfs, 1},
        {"META_TUTORIAL_STATE", 12, MetaGameSaveData::GetTutorialState, 9},
    };
    for (const Case& c : cases) {
        Prefs::SetInt(c.key, c.stored);
        EXPECT_EQ(c.get(), c.expected) << c.key << " = " << c.stored;
    }
    // A stored 2 does not count as played, so the flag is not a plain test for nonzero. Marking
    // the tutorial as played replaces that value.
    Prefs::SetInt("IS_PLAY_META_TUTORIAL", 2);
    EXPECT_FALSE(MetaGameSaveData::IsPlayedTutorial());
    MetaGameSaveData::SetPlayedTutorial();
    EXPECT_TRUE(MetaGameSaveData::IsPlayedTutorial());
}

TEST(MetaGameParametersTest, WashPricesCarsPerCycleAndLanesByLevel) {
    // Indexed by quality level. Levels outside 0 to 5 take the price at the nearer end, so -1
    // costs 100 and 9 costs 200.
    const int prices[] = {100, 110, 120, 140, 170, 200};
    for (int q = 0; q <= 5; ++q) EXPECT_EQ(MetaGameParameters::CarWashPrice(q), prices[q]) << "quality " << q;
    EXPECT_EQ(MetaGameParameters::CarWashPrice(-1), 100);
    EXPECT_EQ(MetaGameParameters::CarWashPrice(9), 200);

    // A lane is added every three levels, level / 3 + 1: level 5 gives 1 + 1 = 2 lanes and level 8
    // gives 2 + 1 = 3. Cars grow by one a level, from 1 to 9.
    const int lanes[] = {1, 1, 1, 2, 2, 2, 3, 3, 3};
    for (int level = 0; level <= 8; ++level) {
        EXPECT_EQ(MetaGameParameters::WashCarNum(level), level + 1) << "level " << level;
        EXPECT_EQ(MetaGameParameters::LaneNum(level), lanes[level]) << "level " << level;
    }
}

}  // namespace
