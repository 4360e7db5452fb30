// Whether an object on the belt lies under the crusher's strike: the autoplayer
// taps when one does. Most of the row is nowhere near the head, so a quick
// test clears those before the exact bounds are worked out for the rest.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace game {

// A box overlaps the strike zone across the belt (x) and along it (z), there
// reaching `lead` ahead of the zone.
bool UnderStrike(const eng::Bounds& box, const eng::Bounds& zone, float lead);

// True only when UnderStrike(box.bounds(), zone, lead) is surely false: the
// box's world extent worked out directly from its middle and axes, widened by
// far more than any rounding could move the exact bounds. False when unsure.
bool SurelyMissesStrike(const eng::BoxCollider& box, const eng::Bounds& zone, float lead);

}  // namespace game
