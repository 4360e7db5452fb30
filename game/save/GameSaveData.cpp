/*
 * Reads and writes the main game's progress as separate keys in the settings store. Most writers
 * go through one helper that sets the value and then, if asked, saves the store; readers ask the
 * store each time with a fallback for a key never written. Limits are applied partly on writing,
 * as with coins and level, and partly on reading, as with the selected crusher. Unlock counts, the
 * crusher check and the loop number also depend on the sizes GameCatalogue answers, so those have
 * to be handed in before such calls mean anything.
 */
#include "game/save/GameSaveData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/prefs/SettingsStore.h"
#include "game/debug/DebugManager.h"
#include "game/save/GameCatalogue.h"
#include "game/save/PrefsArrayStore.h"

namespace game {

using eng::Prefs;

namespace {

// The keys are the save format: renaming one loses the players' progress.
constexpr std::string_view HAVE_POINT = "HAVE_POINT";
// This is a key of its own beside HAVE_POINT: changing the coins leaves it alone until
// SetPrevHavePoint is called.
constexpr std::string_view PREV_HAVE_POINT = "PREV_HAVE_POINT";
constexpr std::string_view IS_CRUSHER_UNLOCK = "IS_CRUSHER_UNLOCK";
constexpr std::string_view SELECT_CRUSHER_NO = "SELECT_CRUSHER_NO";
constexpr std::string_view IS_BG_UNLOCK = "IS_BG_UNLOCK";
constexpr std::string_view SELECT_BG_NO = "SELECT_BG_NO";
constexpr std::string_view PLAY_MINIGAME_LEVEL = "PLAY_MINIGAME_LEVEL";
constexpr std::string_view SELECT_MINIGAME = "SELECT_MINIGAME";
constexpr std::string_view PREF_RANDOM_OBJECT_NO_ARRAY = "PREF_RANDOM_OBJECT_NO_ARRAY";
constexpr std::string_view PREF_HIGH_LEVEL = "PREF_HIGH_LEVEL";
constexpr std::string_view PREF_PREV_LOOP_NO = "PREF_PREV_LOOP_NO";
constexpr std::string_view PREF_PREV_HIGH_LEVEL = "PREF_PREV_HIGH_LEVEL";
constexpr std::string_view PREF_PLAY_TUTORIAL = "PREF_PLAY_TUTORIAL";
constexpr std::string_view PREF_PLAYER_NAME = "PREF_PLAYER_NAME";
constexpr std::string_view PREF_PLAYER_COUNTRY = "PREF_PLAYER_COUNTRY";
constexpr std::string_view IS_PLAY_VIBE = "IS_PLAY_VIBE";
constexpr std::string_view PREF_UPGRADE = "PREF_UPGRADE";
constexpr std::string_view PREF_TREASURE_GAUGE = "PREF_TREASURE_GAUGE";
constexpr std::string_view PREF_TREASURE_INDEX = "PREF_TREASURE_INDEX";
constexpr std::string_view PREF_DEBUG_OBJECT_NO = "PREF_DEBUG_OBJECT_NO";

constexpr int kDefaultHighLevel = 1;

// The number follows the prefix with no separator, so background 3 is kept under "IS_BG_UNLOCK3".
// Item numbers are thus part of the save format, and reordering a catalogue would hand a player's
// unlocks to other items.
std::string NumberedKey(std::string_view prefix, int no) { return std::string(prefix) + std::to_string(no); }
// The enum's numeric value goes into the key, POWER being "PREF_UPGRADE1", so the values of
// UpgradeType must stay as they are for stored upgrades to keep their meaning.
std::string UpgradeKey(GameSaveData::UpgradeType type) { return NumberedKey(PREF_UPGRADE, static_cast<int>(type)); }

void SaveIf(bool save) {
    if (save) Prefs::Save();
}

// The value is set before the save, so that the save includes it. Saving covers the whole store,
// which also makes earlier unsaved writes durable.
void StoreInt(std::string_view key, int value, bool save) {
    Prefs::SetInt(key, value);
    SaveIf(save);
}

// Coin sums are taken in 64 bits: a huge reward or a tampered save must saturate at the
// cap instead of wrapping into a negative purse.
int ClampToInt(std::int64_t v) {
    // The clamp has to come before the cast: narrowing first would already have lost the high
    // bits.
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Walks the numbers 0 to count - 1, so an unlock stored for a number past the catalogue's end is
// not counted, and a count of zero or less gives 0. Since number 0 passes both unlock tests, a
// catalogue with entries gives at least 1.
int CountUnlocked(int count, bool (*isUnlocked)(int)) {
    int unlocked = 0;
    for (int i = 0; i < count; ++i) {
        if (isUnlocked(i)) ++unlocked;
    }
    return unlocked;
}

}  // namespace

void GameSaveData::SetSelectMainGameMode(MainGameMode mode) { selectMainGameMode = mode; }
GameSaveData::MainGameMode GameSaveData::GetSelectMainGameMode() { return selectMainGameMode; }
bool GameSaveData::CheckSelectMainGameMode(MainGameMode mode) { return mode == selectMainGameMode; }

void GameSaveData::SetHavePoint(int point, bool save) { StoreInt(HAVE_POINT, std::min(point, MAX_HAVE_POINT), save); }

void GameSaveData::AddHavePoint(int point, bool save) {
    // Widening one operand makes the whole addition 64-bit. With 9999500 coins held, adding 1000
    // gives 10000500, which the next line stores as 9999999.
    const std::int64_t sum = std::int64_t{GetHavePoint()} + point;
    StoreInt(HAVE_POINT, ClampToInt(std::min<std::int64_t>(sum, MAX_HAVE_POINT)), save);
}

// Paying more than is held is not refused or reported: 300 coins less 500 gives -200, stored as 0.
// A caller selling something must compare the price with GetHavePoint first.
void GameSaveData::ReduceHavePoint(int point, bool save) {
    const std::int64_t rest = std::int64_t{GetHavePoint()} - point;
    StoreInt(HAVE_POINT, ClampToInt(std::max<std::int64_t>(rest, 0)), save);
}

// The fallback is only returned, not written, so the key stays absent until coins are first set,
// added or reduced.
int GameSaveData::GetHavePoint() { return Prefs::GetInt(HAVE_POINT, START_POINT); }

void GameSaveData::SetPrevHavePoint(int point, bool save) { StoreInt(PREV_HAVE_POINT, point, save); }
int GameSaveData::GetPrevHavePoint() { return Prefs::GetInt(PREV_HAVE_POINT, 0); }

void GameSaveData::SetUnlockCrusher(int no, bool save) { StoreInt(NumberedKey(IS_CRUSHER_UNLOCK, no), 1, save); }
bool GameSaveData::IsUnlockCrusher(int no) {
    // Number 0 is answered without asking the store, so a fresh install owns it with no key
    // written. For other numbers only a stored 1 counts as unlocked.
    return no == 0 || Prefs::GetInt(NumberedKey(IS_CRUSHER_UNLOCK, no), 0) == 1;
}
int GameSaveData::GetNumUnlockCrusher() { return CountUnlocked(GameCatalogue::CrusherCount(), IsUnlockCrusher); }

void GameSaveData::SetSelectCrusherNo(int no) { Prefs::SetInt(SELECT_CRUSHER_NO, no); }
// A read that can write. Call it only once the crusher count has been handed in: while the
// catalogue still answers its default of 1, a stored choice of 3 is out of range and gets replaced
// by 0.
int GameSaveData::GetSelectCrusherNo() {
    const int no = Prefs::GetInt(SELECT_CRUSHER_NO, 0);
    if (no >= 0 && no < GameCatalogue::CrusherCount()) return no;
    eng::Log::Error("番号が存在しません！ --> " + std::to_string(no));
    // The repair is set but not saved here. It stops later reads from logging the same error
    // again, and it reaches permanent storage with the next save.
    Prefs::SetInt(SELECT_CRUSHER_NO, 0);
    return 0;
}

void GameSaveData::SetUnlockBG(int no, bool save) { StoreInt(NumberedKey(IS_BG_UNLOCK, no), 1, save); }
// The same rule as for crushers, under a separate key prefix, so crusher 2 and background 2 are
// unlocked independently.
bool GameSaveData::IsUnlockBG(int no) { return no == 0 || Prefs::GetInt(NumberedKey(IS_BG_UNLOCK, no), 0) == 1; }
int GameSaveData::GetNumUnlockkBG() { return CountUnlocked(GameCatalogue::BGCount(), IsUnlockBG); }

void GameSaveData::SetSelectBGNo(int no) { Prefs::SetInt(SELECT_BG_NO, no); }
int GameSaveData::GetSelectBGNo() { return Prefs::GetInt(SELECT_BG_NO, 0); }

void GameSaveData::SetPlayMiniGameLevel(int level) { Prefs::SetInt(PLAY_MINIGAME_LEVEL, level); }
int GameSaveData::GetPlayMiniGameLevel() { return Prefs::GetInt(PLAY_MINIGAME_LEVEL, 0); }
void GameSaveData::SetSelectMiniGame(int type) { Prefs::SetInt(SELECT_MINIGAME, type); }
int GameSaveData::GetSelectMiniGame() { return Prefs::GetInt(SELECT_MINIGAME, 0); }

std::vector<int> GameSaveData::GetRandomObjectNoArray() {
    return PrefsArrayStore::GetIntArray(PREF_RANDOM_OBJECT_NO_ARRAY);
}
void GameSaveData::SetRandomObjectNoArray(const std::vector<int>& array) {
    PrefsArrayStore::SetIntArray(PREF_RANDOM_OBJECT_NO_ARRAY, array);
}

int GameSaveData::GetHighLevel() { return Prefs::GetInt(PREF_HIGH_LEVEL, kDefaultHighLevel); }

bool GameSaveData::SetHighLevel(int level, bool save) {
    // Debug and recording runs jump between levels in both directions.
    const bool mayLower = DebugManager::IsDebug() || DebugManager::IsRecordVideo();
    // An equal level is refused as well, so replaying the highest level returns false and neither
    // writes nor saves, even when save is true.
    if (level <= GetHighLevel() && !mayLower) return false;
    // The cap comes after the comparison: with 99998 stored, level 100005 passes the test and is
    // stored as 99999.
    StoreInt(PREF_HIGH_LEVEL, std::min(level, MAX_STAGE), save);
    return true;
}

// Uses the same lower bound as the fallback for a missing level, so a stored 0 or negative number
// computes like a new game at level 1.
int GameSaveData::LevelInRange(int level) { return std::clamp(level, kDefaultHighLevel, MAX_STAGE); }

int GameSaveData::GetCurrentLoopNo() {
    const int stages = GameCatalogue::StageCount();
    // Until the stage catalogue is known the count is 0, and the division below would be a
    // division by zero.
    if (stages <= 0) return 0;
    // Levels start at 1, so one is taken off before dividing. With 10 stages, level 10 gives 9 /
    // 10 = 0 and level 11 gives 10 / 10 = 1. Bringing the level into range first keeps the
    // dividend from going negative.
    return (LevelInRange(GetHighLevel()) - 1) / stages;
}

int GameSaveData::GetPrevLoopNo() { return Prefs::GetInt(PREF_PREV_LOOP_NO, 0); }
void GameSaveData::SetPrevLoopNo(int no) { Prefs::SetInt(PREF_PREV_LOOP_NO, no); }
int GameSaveData::GetPrevHighLevel() { return Prefs::GetInt(PREF_PREV_HIGH_LEVEL, kDefaultHighLevel); }
void GameSaveData::SetPrevHighLevel(int level, bool save) {
    // Unlike SetHighLevel, this writes lower levels too; only the upper limit is applied.
    StoreInt(PREF_PREV_HIGH_LEVEL, std::min(level, MAX_STAGE), save);
}

bool GameSaveData::IsPlayedTutorial() { return Prefs::GetInt(PREF_PLAY_TUTORIAL, 0) == 1; }
bool GameSaveData::SetPlayedTutorial(bool save) {
    StoreInt(PREF_PLAY_TUTORIAL, 1, save);
    return false;
}

std::string GameSaveData::GetPlayerName() { return Prefs::GetString(PREF_PLAYER_NAME, ""); }
void GameSaveData::SetPlayerName(std::string_view name, bool save) {
    Prefs::SetString(PREF_PLAYER_NAME, name);
    SaveIf(save);
}
int GameSaveData::GetPlayerCountry() { return Prefs::GetInt(PREF_PLAYER_COUNTRY, 0); }
void GameSaveData::SetPlayerCountry(int no, bool save) { StoreInt(PREF_PLAYER_COUNTRY, no, save); }

void GameSaveData::SetVibe(int value, bool save) { StoreInt(IS_PLAY_VIBE, value, save); }
bool GameSaveData::IsPlayVibe() {
    // The device is asked on each call, because the fallback is worked out before the store is
    // read. A stored value still wins, so a player who switched vibration off keeps it off.
    return Prefs::GetInt(IS_PLAY_VIBE, eng::Device::SupportsVibration() ? 1 : 0) == 1;
}

int GameSaveData::GetUpgradeNum(UpgradeType type) { return Prefs::GetInt(UpgradeKey(type), 0); }
int GameSaveData::UpgradeCountInRange(int count) { return std::clamp(count, 0, MAX_UPGRADE_COUNT); }
void GameSaveData::AddUpgradeNum(UpgradeType type, bool save) {
    // The stored count is brought into range before one is added, so a damaged save cannot
    // overflow the sum: a stored -5 counts as 0 and becomes 1.
    StoreInt(UpgradeKey(type), UpgradeCountInRange(GetUpgradeNum(type)) + 1, save);
}
// Stores the value exactly as given, so code that computes with it should take it through
// UpgradeCountInRange.
void GameSaveData::SetUpgradeNum(UpgradeType type, int value, bool save) { StoreInt(UpgradeKey(type), value, save); }

float GameSaveData::GetTreasureGauge() { return Prefs::GetFloat(PREF_TREASURE_GAUGE, 0.0f); }
void GameSaveData::SetTreasureGauge(float value, bool save) {
    // The gauge is stored as a float without any limit, so keeping it in a meaningful range is up
    // to the caller.
    Prefs::SetFloat(PREF_TREASURE_GAUGE, value);
    SaveIf(save);
}
int GameSaveData::GetTreasureIndex() { return Prefs::GetInt(PREF_TREASURE_INDEX, 0); }
void GameSaveData::SetTreasureIndex(int value, bool save) { StoreInt(PREF_TREASURE_INDEX, value, save); }

int GameSaveData::GetDebugSelectObject() { return Prefs::GetInt(PREF_DEBUG_OBJECT_NO, 0); }

}  // namespace game
