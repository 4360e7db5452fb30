// The speed lines along the open lanes after a wash-speed upgrade.
#pragma once

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Task.h"

namespace game {

class CarSpeedEffect : public eng::Behaviour {
public:
    // Arrays of equal length, one per lane.
    std::vector<eng::Ref<eng::ParticleSystem>> lane_0, lane_1, lane_2;

    // After 0.5 s the lines run along every open lane for 1.8 s.
    void EffectStart();

private:
    eng::Task Run();
};

}  // namespace game
