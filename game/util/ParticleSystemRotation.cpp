#include "game/util/ParticleSystemRotation.h"

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {
// [0, 360): a full turn comes up as 0.
float Angle() {
    const float a = eng::SceneryRandom::Range(0.0f, 360.0f);
    return a >= 360.0f ? 0.0f : a;
}
}  // namespace

void ParticleSystemRotation::Start() {
    const float x = Angle(), y = Angle(), z = Angle();
    transform()->SetLocalEulerAngles({x, y, z});
}

}  // namespace game
