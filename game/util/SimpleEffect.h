// An effect object with a fixed life: it destroys itself `lifeTime` seconds
// (scaled game time) after its first frame.
#pragma once

#include "game/core/BehaviourExtension.h"

namespace game {

class SimpleEffect : public BehaviourExtension {
public:
    float lifeTime = 1.0f;

protected:
    void Start() override;
};

}  // namespace game
