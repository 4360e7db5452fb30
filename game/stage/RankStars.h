// The rank stars of the stage bar and of the result screen: each star sits on
// a slot sprite that shows "rank_star_none" until the star is won, when the
// star pops up large and fades away over its filled slot.
#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"

namespace game {

// Hides every star and empties its slot.
void ResetRankStars(const std::vector<eng::Ref<eng::Sprite>>& stars);
// Fills the star's slot and plays the pop.
void PopRankStar(eng::Sprite* star);

}  // namespace game
