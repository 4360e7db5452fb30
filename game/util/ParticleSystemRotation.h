// Turns an effect to a random orientation before its first frame (each local
// Euler angle drawn from [0, 360)), so that repeated bursts never look alike.
#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class ParticleSystemRotation : public eng::Behaviour {
protected:
    void Start() override;
};

}  // namespace game
