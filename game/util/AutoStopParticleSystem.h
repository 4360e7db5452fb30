// Freezes an effect near its end: before the first frame it takes its particle
// system and, (duration - 0.2) seconds later, pauses it, so the last particles
// stay where they are (a foam cap that settles on an object).
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class AutoStopParticleSystem : public eng::Behaviour {
public:
    eng::Ref<eng::ParticleSystem> particleSystem;

protected:
    void Start() override;

private:
    eng::Task StopLater(float seconds);
};

}  // namespace game
