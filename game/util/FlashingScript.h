// Blinks its object's renderer: while enabled a value swings from 0 to 1 and
// back over INTERVAL_FLASHING_TIME seconds each way, without end; the step
// that lands exactly on 1 hides the renderer and the one that lands exactly on
// 0 shows it (values between change nothing), so the object blinks at the ends
// of each swing. Disabling stops the swing.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace game {

class FlashingScript : public eng::Behaviour {
public:
    float INTERVAL_FLASHING_TIME = 1.0f;

    // What one step of the swing does with its value.
    void OnFlashValue(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::TweenHandle tween_;
};

}  // namespace game
