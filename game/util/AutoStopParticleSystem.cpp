/*
 * Start settles which particle system to use and launches the coroutine that pauses it.
 */
#include "game/util/AutoStopParticleSystem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace game {

void AutoStopParticleSystem::Start() {
    // A system on the object itself wins over an assigned one.
    if (auto* own = GetComponent<eng::ParticleSystem>()) particleSystem = own;
    // A duration of 0.2 or less gives a wait of 0, never a negative one.
    if (eng::ParticleSystem* ps = particleSystem.Get()) StartCoroutine(StopLater(std::max(ps->duration - 0.2f, 0.0f)));
}

eng::Task AutoStopParticleSystem::StopLater(float seconds) {
    co_await eng::Wait(seconds);
    // Looked up again, since the system may have been destroyed during the wait.
    if (eng::ParticleSystem* ps = particleSystem.Get()) ps->Pause();
}

}  // namespace game
