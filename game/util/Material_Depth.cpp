/*
 * Awake and ChangeDepth both go through AddToQueue, which adds to the queue as it stands and does
 * not take an earlier amount off.
 */
#include "game/util/Material_Depth.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace game {

void Material_Depth::Awake() { AddToQueue(DEPTH); }

void Material_Depth::ChangeDepth(int _adjustmentValue) {
    DEPTH = _adjustmentValue;
    // With a queue of 3000 and DEPTH 2, Awake gives 3002; ChangeDepth(5) then gives 3007, not
    // 3005.
    AddToQueue(DEPTH);
}

void Material_Depth::AddToQueue(int value) {
    if (auto* r = GetComponent<eng::MeshRenderer>()) {
        eng::Material* m = r->material().get();
        m->renderQueue += value;
        RENDER_QUEUE = m->renderQueue;
    } else if (auto* ps = GetComponent<eng::ParticleSystem>()) {
        // Cloned once only: later calls add to the same copy, and materials shared with other
        // systems stay untouched.
        if (!ownParticleMaterial_) {
            ps->material = (ps->material ? ps->material : eng::ParticleSystem::DefaultMaterial())->Clone();
            ownParticleMaterial_ = true;
        }
        ps->material->renderQueue += value;
        RENDER_QUEUE = ps->material->renderQueue;
    }
}

}  // namespace game
