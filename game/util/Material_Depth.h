// Moves its object in the draw order: at creation DEPTH is added to the render
// queue of its renderer's material (a copy of its own, so the shared material
// of other objects keeps its place) and the result is kept in RENDER_QUEUE.
// ChangeDepth sets DEPTH and adds it again. Works on the object's mesh renderer
// or particle system.
#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class Material_Depth : public eng::Behaviour {
public:
    Material_Depth() = default;
    Material_Depth(const Material_Depth& other)
        : eng::Behaviour(other), DEPTH(other.DEPTH), RENDER_QUEUE(other.RENDER_QUEUE) {}

    int DEPTH = 0;
    int RENDER_QUEUE = 0;

    void ChangeDepth(int _adjustmentValue);

protected:
    void Awake() override;

private:
    void AddToQueue(int value);
    bool ownParticleMaterial_ = false;
};

}  // namespace game
