// A mark on a spray effect: `shaderChange` says the effect draws with the
// scaled program (its systems carry ParticleScaling). Nothing reads it in play;
// it is scene data for whoever builds or inspects the effects.
#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class WasherEffectChangeShader : public eng::Behaviour {
public:
    bool shaderChange = false;
};

}  // namespace game
