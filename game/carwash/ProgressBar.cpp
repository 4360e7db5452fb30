/*
 * Turns a value and its range into a share from 0 to 1 and passes it, with the bar's scaled width,
 * to the mask.
 */
#include "game/carwash/ProgressBar.h"

#include <algorithm>

#include "game/ui/MaskBar.h"

namespace game {

float ProgressBar::Map(float value, float start1, float stop1, float start2, float stop2) {
    return (value - start1) / (stop1 - start1) * (stop2 - start2) + start2;
}

void ProgressBar::OnEnable() { Apply(0); }

void ProgressBar::SetValue(float _value, float _min, float _max) {
    // Level 2 in 0..5 gives 0.4; an empty or reversed range counts as full, avoiding a division by
    // zero.
    Apply(_max > _min ? std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f) : 1.0f);
}

void ProgressBar::Apply(float fill) {
    fill_ = fill;
    const eng::SlicedSprite* b = bar.Get();
    SetMaskBarFill(barMask.Get(), b ? b->Dimensions().x * b->GetScale().x : 0.0f, fill);
}

}  // namespace game
