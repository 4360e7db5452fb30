// Pauses, fast-forwards and plays a particle system on timers. Each action is
// armed by the scene or the game (IsPauseActive, ...) and fires once, TIME
// seconds after it was armed; a TIME of 0 or below never fires. Reset() clears
// every action so it can be armed again.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class ParticleController : public eng::Behaviour {
public:
    struct ActionData {
        float TIME = -1;         // delay in seconds; not positive: never
        float SETTING_TIME = 0;  // seconds to fast-forward (the simulate action)
        float time = 0;          // seconds since armed
        bool isAction = false;   // fired
        bool isActive = false;   // armed
    };

    eng::Ref<eng::ParticleSystem> particle;  // empty: the system on this object
    ActionData pauseAction;
    ActionData simulateAction;
    ActionData playAction;

    void Reset();
    bool IsPauseActive() const { return pauseAction.isActive; }
    bool IsSimulateActive() const { return simulateAction.isActive; }
    bool IsPlayActive() const { return playAction.isActive; }
    void SetPauseActive(bool on) { pauseAction.isActive = on; }
    void SetSimulateActive(bool on) { simulateAction.isActive = on; }
    void SetPlayActive(bool on) { playAction.isActive = on; }
    eng::ParticleSystem* Main() const { return particle.Get(); }
    eng::ParticleSystem* Particle() const { return particle.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    // True when the action fires this frame.
    static bool Tick(ActionData& action, float dt);
};

}  // namespace game
