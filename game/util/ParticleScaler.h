// Sizes an effect's particles: SetStartSize multiplies the start size of every
// particle system on the object and below it (the inactive ones too).
#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class ParticleScaler : public eng::Behaviour {
public:
    void SetStartSize(float scale);
};

}  // namespace game
