// A level shown as a bar that fills from its left edge (the masked-bar rule of
// game/ui/MaskBar): the upgrade dialog's rows.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIMask.h"

namespace game {

class ProgressBar : public eng::Behaviour {
public:
    eng::Ref<eng::SlicedSprite> bar;
    eng::Ref<eng::UIMask> barMask;

    // Fills the share (`_value` - `_min`) / (`_max` - `_min`).
    void SetValue(float _value, float _min, float _max);
    // `value` carried from the range start1..stop1 to start2..stop2.
    static float Map(float value, float start1, float stop1, float start2, float stop2);
    // The share last set, 0 to 1.
    float Fill() const { return fill_; }

protected:
    void OnEnable() override;

private:
    void Apply(float fill);
    float fill_ = 0;
};

}  // namespace game
