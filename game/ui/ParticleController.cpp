/*
 * Runs three independent one-shot timers from Update and applies each to the particle system as it
 * runs out.
 */
#include "game/ui/ParticleController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace game {

void ParticleController::Awake() {
    if (!particle) particle = GetComponent<eng::ParticleSystem>();
}

void ParticleController::Reset() {
    for (ActionData* a : {&pauseAction, &simulateAction, &playAction}) {
        a->time = 0;
        a->isAction = false;
        a->isActive = false;
    }
}

// Time builds up only while armed: with TIME 1 and frames of 0.4 it fires on the third, at 1.2.
// isAction then blocks it until Reset, which also disarms it.
bool ParticleController::Tick(ActionData& a, float dt) {
    if (!(a.TIME > 0) || a.isAction || !a.isActive) return false;
    a.time += dt;
    if (a.time < a.TIME) return false;
    a.isAction = true;
    return true;
}

void ParticleController::Update() {
    const float dt = eng::Time::DeltaTime();
    eng::ParticleSystem* ps = particle.Get();
    // When several fall due in one frame they run as pause, simulate, play, so play has the last
    // word.
    if (Tick(pauseAction, dt)) {
        eng::Log::Info("ポーズ");
        if (ps) ps->Pause();
    }
    if (Tick(simulateAction, dt)) {
        eng::Log::Info("シミュレート");
        if (ps) ps->Simulate(simulateAction.SETTING_TIME);
    }
    if (Tick(playAction, dt)) {
        eng::Log::Info("再生");
        if (ps) ps->Play();
    }
}

}  // namespace game
