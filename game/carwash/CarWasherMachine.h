// One machine of a washing station: the foam arch, the polishing brushes or the
// water arch. It runs its effects (and turns its brushes) while it runs, and
// shows one more upgrade part per wash-quality level.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class CarWasherMachine : public eng::Behaviour {
public:
    enum Operation : int { STOP = 0, START = 1 };
    enum Kind : int { FOAM = 0, POLISH = 1, WATER = 2 };

    Operation operation = STOP;
    Kind state = FOAM;
    std::vector<eng::Ref<eng::ParticleSystem>> effectList;
    eng::Ref<eng::Transform> rotateObj_R, rotateObj_L;
    // Degrees per second the brushes turn.
    float rotateSpeed = 360;
    // One part per quality level.
    std::vector<eng::Ref<eng::GameObject>> upgradeObj;
    // Where the machine stands in its lane at quality level 0 (scene data).
    eng::Vector3 basePos{0, 0, 0};
    eng::Ref<eng::ParticleSystem> upgradeEffect;

    // Back to where the machine was built, stopped.
    void Init();
    void MachineStart();
    void MachineStop();
    // Shows the parts of quality level `_level` and makes room for them; a
    // delayed upgrade (one bought just now) plays the upgrade effect.
    void Upgrade(float _delay, int _level);

protected:
    void Update() override;
};

}  // namespace game
