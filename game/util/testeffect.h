// Debug: the A key plays `effect`, to look at an effect without playing for it.
// The stage places it only in a --debug run (the keys only reach a debug run).
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class testeffect : public eng::Behaviour {
public:
    eng::Ref<eng::ParticleSystem> effect;

protected:
    void Update() override;
};

}  // namespace game
