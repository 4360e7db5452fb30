/*
 * Answers the sizes of the crusher, background and stage catalogues by calling whichever count
 * functions have been handed in, all kept in one file-wide set that the setters replace whole or
 * one field at a time.
 */
#include "game/save/GameCatalogue.h"

#include <utility>

namespace game {

namespace {

constexpr int kDefaultCrusherCount = GameCatalogue::DEFAULT_CRUSHER_COUNT;
constexpr int kDefaultBGCount = GameCatalogue::DEFAULT_BG_COUNT;
constexpr int kDefaultStageCount = GameCatalogue::DEFAULT_STAGE_COUNT;

GameCatalogue::Counts gCounts;

// Testing the function first matters, because calling an empty std::function throws
// std::bad_function_call.
int Ask(const std::function<int()>& count, int fallback) { return count ? count() : fallback; }

}  // namespace

void GameCatalogue::Set(Counts counts) { gCounts = std::move(counts); }
void GameCatalogue::SetCrusherCount(std::function<int()> count) { gCounts.crusherCount = std::move(count); }
void GameCatalogue::SetBGCount(std::function<int()> count) { gCounts.bgCount = std::move(count); }
void GameCatalogue::SetStageCount(std::function<int()> count) { gCounts.stageCount = std::move(count); }
void GameCatalogue::Reset() { gCounts = Counts{}; }

int GameCatalogue::CrusherCount() { return Ask(gCounts.crusherCount, kDefaultCrusherCount); }
int GameCatalogue::BGCount() { return Ask(gCounts.bgCount, kDefaultBGCount); }
int GameCatalogue::StageCount() { return Ask(gCounts.stageCount, kDefaultStageCount); }

}  // namespace game
