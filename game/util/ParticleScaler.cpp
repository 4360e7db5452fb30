/*
 * Scales in place, so calls build on each other: 2 and then 3 gives six times the first size.
 */
#include "game/util/ParticleScaler.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace game {

void ParticleScaler::SetStartSize(float scale) {
    for (eng::ParticleSystem* ps : gameObject()->GetComponentsInChildren<eng::ParticleSystem>(true))
        ps->startSize *= scale;
}

}  // namespace game
