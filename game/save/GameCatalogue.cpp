#include "game/save/GameCatalogue.h"

#include <utility>

namespace game {

namespace {

constexpr int kDefaultCrusherCount = 1;
constexpr int kDefaultBGCount = 1;
constexpr int kDefaultStageCount = 0;

GameCatalogue::Counts gCounts;

int Ask(const std::function<int()>& count, int fallback) { return count ? count() : fallback; }

}  // namespace

void GameCatalogue::Set(Counts counts) { gCounts = std::move(counts); }
void GameCatalogue::Reset() { gCounts = Counts{}; }

int GameCatalogue::CrusherCount() { return Ask(gCounts.crusherCount, kDefaultCrusherCount); }
int GameCatalogue::BGCount() { return Ask(gCounts.bgCount, kDefaultBGCount); }
int GameCatalogue::StageCount() { return Ask(gCounts.stageCount, kDefaultStageCount); }

}  // namespace game
