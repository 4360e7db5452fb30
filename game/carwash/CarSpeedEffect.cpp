/*
 * Plays the speed-line particles from a coroutine that waits, starts the open lanes, waits again
 * and stops every list.
 */
#include "game/carwash/CarSpeedEffect.h"

#include "game/carwash/CarWashManager.h"

namespace game {

void CarSpeedEffect::EffectStart() { StartCoroutine(Run()); }

eng::Task CarSpeedEffect::Run() {
    co_await eng::Wait(0.5f);
    const CarWashManager* m = CarWashManager::Instance();
    const int lanes = m ? m->laneNum : 1;
    // lane_0 sets the number of steps; extra entries in the other lists are not started.
    for (size_t i = 0; i < lane_0.size(); ++i) {
        if (auto* e = lane_0[i].Get()) e->Play();
        if (lanes >= 2 && i < lane_1.size() && lane_1[i]) lane_1[i]->Play();
        if (lanes >= 3 && i < lane_2.size() && lane_2[i]) lane_2[i]->Play();
    }
    co_await eng::Wait(1.8f);
    for (auto* list : {&lane_0, &lane_1, &lane_2})
        for (auto& e : *list)
            if (e) e->Stop();
}

}  // namespace game
