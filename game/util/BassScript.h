// A bus idling at the roadside: while enabled its body shivers a few
// thousandths of a unit up and down (the shake curve, back and forth without
// end) and every wheel of wheelObjs turns about its own x axis at 400 degrees
// per second of game time.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class BassScript : public eng::Behaviour {
public:
    static constexpr float WHEEL_SPEED = 400.0f;  // degrees per second

    std::vector<eng::Ref<eng::GameObject>> wheelObjs;

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
