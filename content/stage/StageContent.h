// The playable main stage in the content scene: the belt and its anchors, the
// stage list and the graded groups built from stages.json, the stage, control
// and result managers, the stage's interface and the result screen, all wired
// to the main stage's screen controller.
#pragma once

#include "engine/scene/Transform.h"

#include "engine/math/Math.h"

namespace game {
class MainScene;
class ResultCoin;
}

namespace content::level {

// World layout, in world units: the belt runs along z with its top at y = 0;
// the crusher strikes at z = 0 and the finishing line lies just beyond it.
inline constexpr float kBeltWidth = 3.2f;
inline constexpr float kBeltEndZ = 5.5f;     // where pieces ride off the belt
inline constexpr float kBeltStartZ = -64.0f;
inline constexpr float kCrusherZ = 0.0f;
inline constexpr float kFinishLineZ = 2.5f;
// The loose-debris anchor sits above the belt: a piece that has fallen 10 units
// below it (4 below the belt, out of sight) is gone.
inline constexpr float kDebrisAnchorY = 6.0f;

void BuildMainStage(game::MainScene* main, eng::Transform* contentRoot);

// Parts of the build, each in its own file.
void BuildStageWorld(game::MainScene* main, eng::Transform* contentRoot);
void BuildStageInterface(game::MainScene* main);
void BuildResultScreen(game::MainScene* main, eng::Transform* contentRoot);

// A flight of coin sprites under `parent` at `pos`, flying to the coin counter
// (the result screen's, and the skin shop's video reward).
game::ResultCoin* BuildCoinFlight(eng::Transform* parent, eng::Vector3 pos);

}  // namespace content::level
