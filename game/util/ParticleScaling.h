// Lets an effect simulated in world space grow and shrink with its object.
// Just before each draw it hands its renderer's material (a copy of its own,
// made when it starts) the object's world position ("_Center", w = 0) and world
// scale ("_Scaling", w = 0) and the drawing camera's world-to-camera matrix
// ("_Camera") and its inverse ("_CameraInv"). The renderer draws a material
// that carries "_Scaling" with its scaled program, which scales every vertex
// about the centre in the camera's space.
//
// Works on the object's particle system, or else on its mesh renderer.
#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class ParticleScaling : public eng::Behaviour {
public:
    ParticleScaling() = default;
    ParticleScaling(const ParticleScaling& other) : eng::Behaviour(other) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ownMaterial_ = false;  // not copied: a copy makes its own
};

}  // namespace game
