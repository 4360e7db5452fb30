// The fill rule of the masked bars (the shop's day gauge, action bars and
// upgrade levels): a mask over the bar, whose parent is squeezed to the share
// not yet filled and slid to the bar's right end, so the bar shows from its
// left edge over the share filled.
#pragma once

namespace eng {
class UIMask;
}

namespace game {

// `fill` 0 (empty) to 1 (full); `barWidth` in the mask parent's units.
void SetMaskBarFill(eng::UIMask* mask, float barWidth, float fill);

}  // namespace game
