/*
 * Checks the saved game state: defaults, caps, repairs, the exact keys and values written, and
 * when a write reaches the disk. GameSaveData is called through static functions that work on
 * whatever store Prefs has as current, so each test installs its own store first. Most tests use
 * the in-memory store of the fixture and look at raw keys next to the getters. The last one opens
 * real folders and reads them back through a second store. The catalogue, debug flag, vibration
 * support and game mode are process-wide, which is why the fixture resets them.
 */
#include "game/save/GameSaveData.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <variant>

#include "engine/platform/Device.h"
#include "engine/prefs/SettingsStore.h"
#include "game/debug/DebugManager.h"
#include "game/save/GameCatalogue.h"
#include "game/save/GameDataParams.h"
#include "tests/engine/prefs/PrefsTestDir.h"

using eng::Prefs;
using eng::SettingsStore;
using game::DebugManager;
using game::GameCatalogue;
using game::GameSaveData;
using Mode = GameSaveData::MainGameMode;
using Upgrade = GameSaveData::UpgradeType;

// These numbers are saved ("PREF_UPGRADE" + type) and compared; they must never move.
static_assert(static_cast<int>(Mode::TITLE) == 0 && static_cast<int>(Mode::MAIN) == 1 &&
              static_cast<int>(Mode::NONE) == 2);
static_assert(static_cast<int>(Upgrade::INK) == 0 && static_cast<int>(Upgrade::POWER) == 1 &&
              static_cast<int>(Upgrade::HEALTH) == 2);
// The cases below spell these caps out as plain numbers, so a changed constant stops the build
// here before it shows up as puzzling failures.
static_assert(GameSaveData::MAX_HAVE_POINT == 9999999 && GameSaveData::START_POINT == 0 &&
              GameSaveData::MAX_STAGE == 99999 && game::GameDataParams::BonusStageInterval == 10);

namespace {

// GoogleTest makes a new fixture object for each test, so each one begins with an empty store.
class GameSaveDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::SetCurrent(store.get());
        eng::Device::SetSupportsVibration(false);
        DebugManager::SetDebug(false);
        GameCatalogue::Reset();
        // The mode is not kept in the store, so a new store does not reset it and it has to be set
        // by hand.
        GameSaveData::SetSelectMainGameMode(Mode::TITLE);
    }
    void TearDown() override {
        // Runs before the store member is destroyed, so Prefs does not keep a pointer to a dead
        // store.
        Prefs::SetCurrent(nullptr);
        DebugManager::SetDebug(false);
        GameCatalogue::Reset();
    }

    // The catalogue holds functions and not numbers; these return the fixed counts they captured.
    static void SetCounts(int crushers, int bgs, int stages) {
        GameCatalogue::Set({[=] { return crushers; }, [=] { return bgs; }, [=] { return stages; }});
    }

    std::unique_ptr<SettingsStore> store = SettingsStore::InMemory();
};

}  // namespace

TEST_F(GameSaveDataTest, FreshInstallReadsTheDefaults) {
    struct Case {
        const char* name;
        std::function<int()> read;
        int expected;
    };
    // Levels start at 1 while the other counters start at 0. Crusher 0 and background 0 are
    // unlocked with no key stored, which is why both unlock counts are 1. Vibration reads 0
    // because SetUp() turned the device support off.
    const Case cases[] = {
        {"HavePoint", GameSaveData::GetHavePoint, 0},
        {"PrevHavePoint", GameSaveData::GetPrevHavePoint, 0},
        {"SelectCrusherNo", GameSaveData::GetSelectCrusherNo, 0},
        {"SelectBGNo", GameSaveData::GetSelectBGNo, 0},
        {"PlayMiniGameLevel", GameSaveData::GetPlayMiniGameLevel, 0},
        {"SelectMiniGame", GameSaveData::GetSelectMiniGame, 0},
        {"HighLevel", GameSaveData::GetHighLevel, 1},
        {"PrevLoopNo", GameSaveData::GetPrevLoopNo, 0},
        {"PrevHighLevel", GameSaveData::GetPrevHighLevel, 1},
        {"CurrentLoopNo", GameSaveData::GetCurrentLoopNo, 0},
        {"PlayerCountry", GameSaveData::GetPlayerCountry, 0},
        {"TreasureIndex", GameSaveData::GetTreasureIndex, 0},
        {"DebugSelectObject", GameSaveData::GetDebugSelectObject, 0},
        {"Upgrade HEALTH", [] { return GameSaveData::GetUpgradeNum(Upgrade::HEALTH); }, 0},
        {"IsUnlockCrusher(0)", [] { return int(GameSaveData::IsUnlockCrusher(0)); }, 1},
        {"IsUnlockBG(0)", [] { return int(GameSaveData::IsUnlockBG(0)); }, 1},
        {"IsUnlockCrusher(1)", [] { return int(GameSaveData::IsUnlockCrusher(1)); }, 0},
        {"NumUnlockCrusher", GameSaveData::GetNumUnlockCrusher, 1},
        {"NumUnlockkBG", GameSaveData::GetNumUnlockkBG, 1},
        {"IsPlayedTutorial", [] { return int(GameSaveData::IsPlayedTutorial()); }, 0},
        {"IsPlayVibe without a vibrator", [] { return int(GameSaveData::IsPlayVibe()); }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.name;
    EXPECT_EQ(GameSaveData::GetPlayerName(), "");
    EXPECT_EQ(GameSaveData::GetTreasureGauge(), 0.0f);
    EXPECT_TRUE(GameSaveData::GetRandomObjectNoArray().empty());
    EXPECT_EQ(GameSaveData::GetSelectMainGameMode(), Mode::TITLE);
}

TEST_F(GameSaveDataTest, CoinsAreCappedAtTheTopAndAtZeroOnReduction) {
    enum class Op { Set, Add, Reduce };
    struct Case {
        int held;
        Op op;
        int point;
        int expected;
    };
    // Adding INT_MAX to 5 does not fit an int, so the cap must hold without the sum wrapping to a
    // negative number. Reducing 30 by 100 ends at 0 and leaves no debt.
    const Case cases[] = {
        {9999998, Op::Add, 5, 9999999},  {0, Op::Set, 12000000, 9999999}, {30, Op::Reduce, 100, 0},
        {100, Op::Add, 50, 150},         {100, Op::Reduce, 30, 70},       {5, Op::Add, INT_MAX, 9999999},
        {9999999, Op::Set, 9999999, 9999999},
    };
    for (const Case& c : cases) {
        // Written straight to the store, so the starting amount does not pass through the setters
        // under test.
        store->SetInt("HAVE_POINT", c.held);
        if (c.op == Op::Set) GameSaveData::SetHavePoint(c.point, false);
        if (c.op == Op::Add) GameSaveData::AddHavePoint(c.point, false);
        if (c.op == Op::Reduce) GameSaveData::ReduceHavePoint(c.point, false);
        EXPECT_EQ(store->GetInt("HAVE_POINT"), c.expected) << c.held << " op " << int(c.op) << " " << c.point;
    }
    // The counter's start value is not a purse and is not capped.
    GameSaveData::SetPrevHavePoint(12000000, false);
    EXPECT_EQ(GameSaveData::GetPrevHavePoint(), 12000000);
}

TEST_F(GameSaveDataTest, UnlocksCountOnlyStoredOnesInsideTheCatalogue) {
    // Four crushers are numbers 0 to 3 and three backgrounds are 0 to 2.
    SetCounts(4, 3, 0);
    EXPECT_FALSE(GameSaveData::IsUnlockCrusher(1));
    store->SetInt("IS_CRUSHER_UNLOCK1", 2);  // only exactly 1 means unlocked
    EXPECT_FALSE(GameSaveData::IsUnlockCrusher(1));
    GameSaveData::SetUnlockCrusher(1, false);
    GameSaveData::SetUnlockCrusher(3, false);
    // The flag is stored and reads back as unlocked, yet the count below walks just the
    // catalogue's numbers and leaves 7 out.
    GameSaveData::SetUnlockCrusher(7, false);  // beyond the catalogue
    EXPECT_EQ(store->GetInt("IS_CRUSHER_UNLOCK3"), 1);
    EXPECT_TRUE(GameSaveData::IsUnlockCrusher(7));
    EXPECT_EQ(GameSaveData::GetNumUnlockCrusher(), 3);  // 0, 1, 3

    GameSaveData::SetUnlockBG(2, false);
    EXPECT_EQ(store->GetInt("IS_BG_UNLOCK2"), 1);
    EXPECT_FALSE(GameSaveData::IsUnlockBG(1));
    EXPECT_EQ(GameSaveData::GetNumUnlockkBG(), 2);  // 0, 2
}

TEST_F(GameSaveDataTest, SelectedCrusherOutsideTheCatalogueIsRepairedToZero) {
    SetCounts(3, 1, 0);
    struct Case {
        int stored;
        int read;
    };
    // With three crushers 2 is the last valid number and 3 the first invalid one.
    for (const Case c : {Case{-1, 0}, Case{3, 0}, Case{2, 2}, Case{0, 0}}) {
        GameSaveData::SetSelectCrusherNo(c.stored);
        EXPECT_EQ(GameSaveData::GetSelectCrusherNo(), c.read) << c.stored;
        // The setter stores the bad number as it is; the getter above is what writes the 0 back,
        // so this check has to follow it. The default of -99 tells a repaired 0 from a missing
        // key.
        EXPECT_EQ(store->GetInt("SELECT_CRUSHER_NO", -99), c.read) << c.stored;
    }
    // Backgrounds are not validated.
    GameSaveData::SetSelectBGNo(99);
    EXPECT_EQ(GameSaveData::GetSelectBGNo(), 99);
}

TEST_F(GameSaveDataTest, HighLevelOnlyRisesOutsideDebugAndRecordingAndIsCapped) {
    struct Case {
        std::optional<int> stored;
        int level;
        bool debug, recording;
        bool written;
        int after;
    };
    // A normal write needs a level above the current one: 7 to 7 is refused and 7 to 8 is written.
    // Debug mode or the recording flag also lets it fall, 7 to 5. With nothing stored the current
    // level counts as 1, so setting 1 is refused and 2 is written.
    const Case cases[] = {
        {7, 5, false, false, false, 7},           {7, 7, false, false, false, 7},
        {7, 8, false, false, true, 8},            {99998, 150000, false, false, true, 99999},
        {7, 5, true, false, true, 5},             {7, 5, false, true, true, 5},
        {std::nullopt, 1, false, false, false, 1}, {std::nullopt, 2, false, false, true, 2},
    };
    for (const Case& c : cases) {
        // Also removes the recording flag left by an earlier case, which would otherwise let later
        // levels fall.
        store->DeleteAll();
        if (c.stored) store->SetInt("PREF_HIGH_LEVEL", *c.stored);
        DebugManager::SetDebug(c.debug);
        if (c.recording) store->SetInt("PREF_IS_RECORD_VIDEO", 1);
        EXPECT_EQ(GameSaveData::SetHighLevel(c.level, false), c.written) << c.stored.value_or(-1) << " -> " << c.level;
        EXPECT_EQ(GameSaveData::GetHighLevel(), c.after) << c.stored.value_or(-1) << " -> " << c.level;
    }
    // The previous level has the same cap of 99999.
    GameSaveData::SetPrevHighLevel(150000, false);
    EXPECT_EQ(GameSaveData::GetPrevHighLevel(), 99999);
}

TEST_F(GameSaveDataTest, LoopNumberCountsPassesThroughTheStageList) {
    int stages = 10;
    // The lambda refers to the local variable, so changing stages later changes the catalogue
    // without setting it again. The two null functions stand for counts this rule does not need.
    GameCatalogue::Set({nullptr, nullptr, [&] { return stages; }});
    // The loop is (level - 1) / stages: level 10 gives 9 / 10 = 0, level 11 gives 10 / 10 = 1 and
    // level 21 gives 20 / 10 = 2.
    for (auto [level, loop] : {std::pair{1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}}) {
        store->SetInt("PREF_HIGH_LEVEL", level);
        EXPECT_EQ(GameSaveData::GetCurrentLoopNo(), loop) << "level " << level;
    }
    // An empty stage list must give loop 0 and not a division by zero.
    stages = 0;
    EXPECT_EQ(GameSaveData::GetCurrentLoopNo(), 0);
}

TEST_F(GameSaveDataTest, VibrationIsOnOnlyForExactlyOneAndDefaultsToTheDevice) {
    struct Case {
        bool deviceVibrates;
        std::optional<int> stored;
        bool on;
    };
    // A stored value wins over the device: 1 is on even without a vibrator, and 0 or 2 is off even
    // with one. The device decides when no value is stored.
    const Case cases[] = {{false, std::nullopt, false}, {true, std::nullopt, true}, {true, 0, false},
                          {false, 1, true},             {true, 2, false}};
    for (const Case& c : cases) {
        store->DeleteAll();
        eng::Device::SetSupportsVibration(c.deviceVibrates);
        if (c.stored) GameSaveData::SetVibe(*c.stored, false);
        EXPECT_EQ(GameSaveData::IsPlayVibe(), c.on) << c.deviceVibrates << " " << c.stored.value_or(-1);
    }
}

TEST_F(GameSaveDataTest, UpgradeCountsAreIndependentKeys) {
    GameSaveData::AddUpgradeNum(Upgrade::INK, false);
    GameSaveData::AddUpgradeNum(Upgrade::INK, false);
    GameSaveData::AddUpgradeNum(Upgrade::POWER, false);
    GameSaveData::SetUpgradeNum(Upgrade::HEALTH, 5, false);
    // The key ends in the enum's number, so reordering the enum would hand one upgrade's saved
    // count to another.
    EXPECT_EQ(store->GetInt("PREF_UPGRADE0"), 2);
    EXPECT_EQ(store->GetInt("PREF_UPGRADE1"), 1);
    EXPECT_EQ(store->GetInt("PREF_UPGRADE2"), 5);
    EXPECT_EQ(GameSaveData::GetUpgradeNum(Upgrade::POWER), 1);
}

TEST_F(GameSaveDataTest, StageOrderGoesThroughTheArrayStoreAndIgnoresAnEmptyList) {
    GameSaveData::SetRandomObjectNoArray({3, 0, 12});
    EXPECT_EQ(store->GetString("PREF_RANDOM_OBJECT_NO_ARRAY"), "3|0|12");
    // An empty list leaves the stored order alone, so this call cannot be used to clear it.
    GameSaveData::SetRandomObjectNoArray({});
    EXPECT_EQ(GameSaveData::GetRandomObjectNoArray(), (std::vector<int>{3, 0, 12}));
}

TEST_F(GameSaveDataTest, MainGameModeLivesOnlyInMemoryAndTutorialSetterAnswersFalse) {
    GameSaveData::SetSelectMainGameMode(Mode::MAIN);
    EXPECT_EQ(GameSaveData::GetSelectMainGameMode(), Mode::MAIN);
    EXPECT_TRUE(GameSaveData::CheckSelectMainGameMode(Mode::MAIN));
    EXPECT_FALSE(GameSaveData::CheckSelectMainGameMode(Mode::TITLE));

    // The argument is the save flag, not the new state: passing false still marks the tutorial as
    // played. The return value is false as well and does not mean that the write failed.
    EXPECT_FALSE(GameSaveData::SetPlayedTutorial(false));
    EXPECT_TRUE(GameSaveData::IsPlayedTutorial());
}

// Every writer puts its exact key and value in the store, and on disk at once exactly
// when it takes a save flag and is given true.
TEST(GameSaveDataSaving, WritersWithSaveReachTheDiskAndOthersWaitForTheNextSave) {
    using Value = std::variant<int, float, std::string>;
    // One writer with the key it must touch, whether it has a save flag, and the value expected.
    // The type held by the variant decides which getter checks it.
    struct Case {
        const char* key;
        bool takesSave;
        std::function<void(bool save)> write;
        Value stored;
    };
    // Each writer starts from an empty store, so the results follow from the defaults: adding 7
    // coins gives 7, reducing by 7 stays at 0, and level 9 is written because it is above 1.
    const Case cases[] = {
        {"HAVE_POINT", true, [](bool s) { GameSaveData::SetHavePoint(40, s); }, 40},
        {"HAVE_POINT", true, [](bool s) { GameSaveData::AddHavePoint(7, s); }, 7},
        {"HAVE_POINT", true, [](bool s) { GameSaveData::ReduceHavePoint(7, s); }, 0},
        {"PREV_HAVE_POINT", true, [](bool s) { GameSaveData::SetPrevHavePoint(3, s); }, 3},
        {"IS_CRUSHER_UNLOCK4", true, [](bool s) { GameSaveData::SetUnlockCrusher(4, s); }, 1},
        {"IS_BG_UNLOCK12", true, [](bool s) { GameSaveData::SetUnlockBG(12, s); }, 1},
        {"PREF_HIGH_LEVEL", true, [](bool s) { GameSaveData::SetHighLevel(9, s); }, 9},
        {"PREF_PREV_HIGH_LEVEL", true, [](bool s) { GameSaveData::SetPrevHighLevel(6, s); }, 6},
        {"PREF_PLAY_TUTORIAL", true, [](bool s) { GameSaveData::SetPlayedTutorial(s); }, 1},
        {"PREF_PLAYER_NAME", true, [](bool s) { GameSaveData::SetPlayerName("Mika", s); }, std::string("Mika")},
        {"PREF_PLAYER_COUNTRY", true, [](bool s) { GameSaveData::SetPlayerCountry(81, s); }, 81},
        {"IS_PLAY_VIBE", true, [](bool s) { GameSaveData::SetVibe(0, s); }, 0},
        {"PREF_UPGRADE1", true, [](bool s) { GameSaveData::AddUpgradeNum(Upgrade::POWER, s); }, 1},
        {"PREF_UPGRADE2", true, [](bool s) { GameSaveData::SetUpgradeNum(Upgrade::HEALTH, 3, s); }, 3},
        {"PREF_TREASURE_GAUGE", true, [](bool s) { GameSaveData::SetTreasureGauge(0.75f, s); }, 0.75f},
        {"PREF_TREASURE_INDEX", true, [](bool s) { GameSaveData::SetTreasureIndex(2, s); }, 2},
        {"SELECT_CRUSHER_NO", false, [](bool) { GameSaveData::SetSelectCrusherNo(0); }, 0},
        {"SELECT_BG_NO", false, [](bool) { GameSaveData::SetSelectBGNo(2); }, 2},
        {"PLAY_MINIGAME_LEVEL", false, [](bool) { GameSaveData::SetPlayMiniGameLevel(30); }, 30},
        {"SELECT_MINIGAME", false, [](bool) { GameSaveData::SetSelectMiniGame(4); }, 4},
        {"PREF_PREV_LOOP_NO", false, [](bool) { GameSaveData::SetPrevLoopNo(2); }, 2},
        {"PREF_RANDOM_OBJECT_NO_ARRAY", false, [](bool) { GameSaveData::SetRandomObjectNoArray({1, 2}); },
         std::string("1|2")},
    };
    auto expectValue = [](const SettingsStore& s, const Case& c) {
        if (auto* i = std::get_if<int>(&c.stored)) {
            // The default of -1 is not an expected value in the table, so a missing key fails even
            // where 0 is expected.
            EXPECT_EQ(s.GetInt(c.key, -1), *i);
        } else if (auto* f = std::get_if<float>(&c.stored)) {
            EXPECT_EQ(s.GetFloat(c.key, -1.0f), *f);
        } else {
            EXPECT_EQ(s.GetString(c.key), std::get<std::string>(c.stored));
        }
    };
    for (const Case& c : cases) {
        for (bool save : {true, false}) {
            SCOPED_TRACE(std::string(c.key) + (save ? " save" : " no save"));
            // A new folder for each run keeps the key of one case from making the next look saved;
            // HAVE_POINT alone appears three times.
            PrefsTestDir dir;
            auto store = SettingsStore::Open(dir.path());
            Prefs::SetCurrent(store.get());
            c.write(save);
            expectValue(*store, c);
            // Opened while the first store is still alive, so it sees what the writer itself put
            // on disk and nothing that a later save or the closing of the first store might add.
            auto disk = SettingsStore::Open(dir.path());
            // Writers without a flag ignore save, so for them both rounds must leave the disk
            // without the key.
            const bool durable = save && c.takesSave;
            // Stops on a mismatch, as comparing the value makes sense just when the key is there
            // as expected.
            ASSERT_EQ(disk->HasKey(c.key), durable);
            if (durable) expectValue(*disk, c);
        }
    }
    // The last store ended with the loop body, so the pointer is cleared before another test can
    // use Prefs.
    Prefs::SetCurrent(nullptr);
}
