// A one-shot effect that cleans up after itself: before the first frame it
// schedules the destruction of its object once its particle system's duration
// has passed.
#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class AutoDestroyParticleSystem : public eng::Behaviour {
protected:
    void Start() override;
};

}  // namespace game
