// The bonus screens' data: content/data/daily_bonus.json (the row of daily
// gifts) and content/data/name_filter.json (the words a player name may not
// hold), read once at start and checked before anything is built. A fault is
// reported with the file, the entry and the field through the game's one data
// reader (content/JsonFields.h), e.g.
//   daily_bonus.json: gifts[3]: num: must be 0 to 4, got 7
//
// daily_bonus.json
//   {"gifts": [ {"kind": "COIN" | "BG" | "WASHER", "num": 500}, ... ]}
//   In collection order. COIN pays `num` coins (1 to 9999999); BG and WASHER
//   give the daily background or crusher at place `num` (BG 0..4 are
//   backgrounds 5 to 9, WASHER 0..3 crushers 13 to 16). At least 12 gifts, and
//   every daily background and crusher exactly once: the row is the only way
//   to earn them.
//
// name_filter.json
//   {"words": ["\n", "\t", " ", "...", ...]}
//   Cut out of a typed name, in this order, every occurrence, matching exactly.
//   No entry is empty and none is repeated.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/rewards/DailyItem.h"

namespace content::bonus {

struct DailyGift {
    game::DailyItem::DAILY_ITEM kind = game::DailyItem::COIN;
    int num = 0;
};

struct BonusData {
    std::vector<DailyGift> dailyGifts;
    std::vector<std::string> nameFilterWords;
};

inline constexpr int kMinDailyGifts = 12;
inline constexpr int kDailyBackgrounds = 5;
inline constexpr int kDailyCrushers = 4;

// Reads and checks both files in `dir`. On a fault answers false and leaves
// the reason in *error.
bool LoadBonusData(const std::filesystem::path& dir, BonusData* out, std::string* error);

// The data the game runs with, read from content::DataDir() once; the game
// calls this at start and stops on false. Later calls answer the first result.
bool LoadGameBonusData(std::string* error);
// The loaded data, reading it on first use; null when it is faulty (logged).
const BonusData* GameBonusData();

}  // namespace content::bonus
