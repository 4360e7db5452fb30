// The double-coins roulette of the result screens: the half dial and the
// pointer turning about its hub, hidden until an offer shows it.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"

namespace game {
class Roulette;
}

namespace content::ui {

// A hidden wheel at `pos` in `parent`, drawn at `order` (the pointer above it).
game::Roulette* MakeRouletteWheel(eng::Transform* parent, eng::Vector3 pos, int order);

}  // namespace content::ui
