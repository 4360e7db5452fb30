// The coin flights of the reward screens: a ResultCoin with its coins and the
// oval of spots they jump out to, flying to the coin counter's icon.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"

namespace game {
class ResultCoin;
}

namespace content::ui {

// The coin counter's icon, or its group, or null before the common UI exists.
eng::GameObject* CoinCounterIcon();

// `count` hidden coins under a new ResultCoin at `pos` in `parent`, drawn from
// `firstOrder` up, flying to the coin counter.
game::ResultCoin* MakeResultCoin(eng::Transform* parent, eng::Vector3 pos, int count, int firstOrder, float scale);

}  // namespace content::ui
