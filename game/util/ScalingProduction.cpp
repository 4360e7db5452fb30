/*
 * Swings an object's local scale along a sine wave; each frame is computed from the stored
 * starting scale, so rounding does not build up.
 */
#include "game/util/ScalingProduction.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void ScalingProduction::Start() {
    mDefScale = transform()->LocalScale();
    mScalingTime = 0;
}

void ScalingProduction::Update() {
    mScalingTime += eng::Time::DeltaTime();
    const float s = std::sin(mScalingTime * mScalingSpeed);
    transform()->SetLocalScale(mDefScale + mScalingSize * s);
}

}  // namespace game
