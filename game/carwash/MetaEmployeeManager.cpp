/*
 * Matches the staff on duty to the saved employment level. OnEnable resets everyone and then
 * applies the level; UpdateEmployee alone does the same after a hire.
 */
#include "game/carwash/MetaEmployeeManager.h"

#include "engine/scene/GameObject.h"
#include "game/carwash/MetaEmployee.h"
#include "game/save/MetaGameSaveData.h"

namespace game {

namespace {
void Employ(MetaEmployee* e, bool on) {
    if (!e) return;
    e->gameObject()->SetActive(on);
    // Init follows activation, so each update restarts a working employee's bar and job count.
    if (on) e->Init();
}
}  // namespace

void MetaEmployeeManager::OnEnable() {
    SingletonCustom::OnEnable();
    for (auto& e : carWashButtonPressors)
        if (e) e->Init();
    if (cashier) cashier->Init();
    UpdateEmployee();
}

void MetaEmployeeManager::UpdateEmployee() {
    const int level = MetaGameSaveData::GetEmploymentLevel();
    // At level 2, pressers 0 and 1 work while presser 2 and the cashier are off.
    for (int i = 0; i < static_cast<int>(carWashButtonPressors.size()); ++i) Employ(carWashButtonPressors[i].Get(), i < level);
    Employ(cashier.Get(), level >= CASHIER_LEVEL);
}

void MetaEmployeeManager::PlaySmokeEffect(const eng::Transform* _target) {
    eng::ParticleSystem* smoke = smokeEffect.Get();
    if (!smoke || !_target) return;
    smoke->transform()->SetPosition(_target->Position());
    smoke->Play();
}

MetaEmployee* MetaEmployeeManager::HiredAt(int _level) const {
    // Level 2 gives index 1. The pressers are tried first, so a fourth one in the list would take
    // level 4 from the cashier.
    if (_level >= 1 && _level <= static_cast<int>(carWashButtonPressors.size())) return carWashButtonPressors[_level - 1].Get();
    return _level == CASHIER_LEVEL ? cashier.Get() : nullptr;
}

}  // namespace game
