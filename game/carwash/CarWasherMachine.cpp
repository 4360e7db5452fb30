/*
 * Switches one machine's effects on and off, turns the brushes of a polishing machine and fits the
 * machine to its quality level.
 */
#include "game/carwash/CarWasherMachine.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void CarWasherMachine::Init() {
    transform()->SetLocalPosition(basePos);
    // Set to START so that MachineStop does not return early and really stops the effects.
    operation = START;
    MachineStop();
}

void CarWasherMachine::MachineStart() {
    // Repeated calls must not restart effects that already play.
    if (operation == START) return;
    operation = START;
    for (auto& e : effectList)
        if (e) e->Play();
}

void CarWasherMachine::MachineStop() {
    if (operation == STOP) return;
    operation = STOP;
    for (auto& e : effectList)
        if (e) e->Stop();
}

void CarWasherMachine::Update() {
    if (operation != START || state != POLISH) return;
    const float turn = rotateSpeed * eng::Time::DeltaTime();
    if (eng::Transform* r = rotateObj_R.Get()) r->Rotate({0, turn, 0}, eng::Space::Self);
    if (eng::Transform* l = rotateObj_L.Get()) l->Rotate({0, -turn, 0}, eng::Space::Self);
}

void CarWasherMachine::Upgrade(float _delay, int _level) {
    for (size_t i = 0; i < upgradeObj.size(); ++i)
        if (upgradeObj[i]) upgradeObj[i]->SetActive(static_cast<int>(i) < _level);
    eng::Vector3 p = transform()->LocalPosition();
    // Measured from basePos, so repeated upgrades do not add up: level 2 puts a water machine at
    // +0.4 and the others at -0.4.
    p.z = state == WATER ? basePos.z + 0.2f * _level : basePos.z - 0.2f * _level;
    transform()->SetLocalPosition(p);
    if (_delay != 0)
        if (eng::ParticleSystem* e = upgradeEffect.Get()) e->Play();
}

}  // namespace game
