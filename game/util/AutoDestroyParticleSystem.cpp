/*
 * Start reads the object's own particle system once and passes its duration to the engine as the
 * destruction delay; without a system the object stays.
 */
#include "game/util/AutoDestroyParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace game {

void AutoDestroyParticleSystem::Start() {
    auto* ps = GetComponent<eng::ParticleSystem>();
    if (!ps) {
        eng::Log::Error("AutoDestroyParticleSystem: " + gameObject()->name() + " has no particle system");
        return;
    }
    eng::Destroy(gameObject(), ps->duration);
}

}  // namespace game
