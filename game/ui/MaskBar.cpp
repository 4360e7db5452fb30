/*
 * Sets the scale and position of a mask's parent from a fill share.
 */
#include "game/ui/MaskBar.h"

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIMask.h"

namespace game {

void SetMaskBarFill(eng::UIMask* mask, float barWidth, float fill) {
    if (!mask) return;
    eng::Transform* holder = mask->transform()->Parent();
    if (!holder) return;
    eng::Vector3 s = holder->LocalScale();
    s.x = 1.0f - eng::Mathf::Clamp01(fill);
    holder->SetLocalScale(s);
    // Half the lost width keeps the right edge still: width 200 and fill 0.25 give scale 0.75 and
    // x 25, so the holder spans -50 to 100.
    eng::Vector3 p = holder->LocalPosition();
    p.x = barWidth * 0.5f * (1.0f - s.x);
    holder->SetLocalPosition(p);
}

}  // namespace game
