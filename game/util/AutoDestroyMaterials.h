// Frees the per-object materials of an effect when the effect goes. A root
// (IsRoot, the default) hands a non-root copy of itself, before the first
// frame, to every object of its subtree (itself included) that draws: a mesh
// renderer or a particle system. Each copy drops its object's material
// instances at once when it is destroyed, so copies made for tinting or for
// shader values (ParticleScaling) never outlive the effect.
#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class AutoDestroyMaterials : public eng::Behaviour {
public:
    bool IsRoot = true;

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
