// The main game's progress in the settings store: coins, unlocks, selections, level,
// upgrades, treasure gauge, profile and the vibration switch.
//
// Nothing is cached: every read asks the store, so whatever another part of the game
// wrote is seen at once. A `save` argument of true saves the whole store right after
// the write; without it the value becomes durable at the next save, whoever makes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

class GameSaveData {
public:
    GameSaveData() = delete;

    static constexpr int MAX_HAVE_POINT = 9999999;
    static constexpr int START_POINT = 0;
    static constexpr int MAX_STAGE = 99999;

    enum class MainGameMode : int { TITLE = 0, MAIN = 1, NONE = 2 };
    enum class UpgradeType : int { INK = 0, POWER = 1, HEALTH = 2 };

    // Not persisted: every launch starts at the title.
    static inline MainGameMode selectMainGameMode = MainGameMode::TITLE;

    static void SetSelectMainGameMode(MainGameMode mode);
    static MainGameMode GetSelectMainGameMode();
    static bool CheckSelectMainGameMode(MainGameMode mode);

    // Coins, capped at MAX_HAVE_POINT; a reduction stops at 0.
    static void SetHavePoint(int point, bool save);
    static void AddHavePoint(int point, bool save);
    static void ReduceHavePoint(int point, bool save);
    static int GetHavePoint();
    // The coin counter counts up from here after a gain.
    static void SetPrevHavePoint(int point, bool save);
    static int GetPrevHavePoint();

    // Skin 0 and background 0 are always unlocked. The counts cover the catalogue's
    // entries only (GameCatalogue).
    static void SetUnlockCrusher(int no, bool save);
    static bool IsUnlockCrusher(int no);
    static int GetNumUnlockCrusher();
    // Does not save. A stored number outside the crusher catalogue is repaired to 0.
    static void SetSelectCrusherNo(int no);
    static int GetSelectCrusherNo();

    static void SetUnlockBG(int no, bool save);
    static bool IsUnlockBG(int no);
    static int GetNumUnlockkBG();
    // Does not save; not validated.
    static void SetSelectBGNo(int no);
    static int GetSelectBGNo();

    // Neither saves.
    static void SetPlayMiniGameLevel(int level);
    static int GetPlayMiniGameLevel();
    static void SetSelectMiniGame(int type);
    static int GetSelectMiniGame();

    // The stage numbers still to play in this loop. Writing an empty list keeps the old one.
    static std::vector<int> GetRandomObjectNoArray();
    static void SetRandomObjectNoArray(const std::vector<int>& array);

    // 1-based level, only ever raised (except in debug or recording mode), capped at
    // MAX_STAGE. True when it was written. GetHighLevel answers what is stored; a
    // computation takes it through LevelInRange first (a damaged or edited save may
    // hold any number).
    static int GetHighLevel();
    static int LevelInRange(int level);
    static bool SetHighLevel(int level, bool save);
    // Completed passes through the stage list: levels 1..S are loop 0 with S stages.
    static int GetCurrentLoopNo();
    // Recorded by the result screen. SetPrevLoopNo does not save.
    static int GetPrevLoopNo();
    static void SetPrevLoopNo(int no);
    static int GetPrevHighLevel();
    static void SetPrevHighLevel(int level, bool save);

    static bool IsPlayedTutorial();
    // Always returns false.
    static bool SetPlayedTutorial(bool save);

    static std::string GetPlayerName();
    static void SetPlayerName(std::string_view name, bool save);
    static int GetPlayerCountry();
    static void SetPlayerCountry(int no, bool save);

    // On only when the stored value is exactly 1; never written: on when the device can vibrate.
    static void SetVibe(int value, bool save);
    static bool IsPlayVibe();

    // As stored; UpgradeCountInRange(count) is 0 to MAX_UPGRADE_COUNT for computing.
    static int GetUpgradeNum(UpgradeType type);
    static constexpr int MAX_UPGRADE_COUNT = 99999;
    static int UpgradeCountInRange(int count);
    static void AddUpgradeNum(UpgradeType type, bool save);
    static void SetUpgradeNum(UpgradeType type, int value, bool save);

    static float GetTreasureGauge();
    static void SetTreasureGauge(float value, bool save);
    static int GetTreasureIndex();
    static void SetTreasureIndex(int value, bool save);

    // The stage a debug recording mode forces; only read in that mode.
    static int GetDebugSelectObject();
};

}  // namespace game
