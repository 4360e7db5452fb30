// Game-wide constants that are not saved.
#pragma once

namespace game {

class GameDataParams {
public:
    GameDataParams() = delete;

    // Levels between bonus stages; the gift boxes skip the levels that are one.
    static constexpr int BonusStageInterval = 10;
};

}  // namespace game
