// The shop's staff: one employee per employment level, each at a fixed
// station (levels 1 to 3 a button presser at washer buttons 0 to 2, level 4 a
// cashier at the car-wash register). Switches the hired ones on each time the
// shop is entered and as soon as one is hired.
#pragma once

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/core/SingletonCustom.h"

namespace game {

class MetaEmployee;

class MetaEmployeeManager : public SingletonCustom<MetaEmployeeManager> {
public:
    // From this employment level the cashier works the car-wash register.
    static constexpr int CASHIER_LEVEL = 4;

    // The pressers of washer buttons 0 to 2.
    std::vector<eng::Ref<MetaEmployee>> carWashButtonPressors;
    eng::Ref<MetaEmployee> cashier;
    // The puff that shows a new employee.
    eng::Ref<eng::ParticleSystem> smokeEffect;

    // Presser i works while i is below the employment level, the cashier from
    // level 4; the others are off.
    void UpdateEmployee();
    void PlaySmokeEffect(const eng::Transform* _target);
    // The employee hired at employment level `_level` (1 to 4), or null.
    MetaEmployee* HiredAt(int _level) const;

protected:
    void OnEnable() override;
};

}  // namespace game
