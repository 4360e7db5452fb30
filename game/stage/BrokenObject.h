// One piece of a broken object. It rides along with the stage while it lies on
// the belt, stays behind once it leaves it, and is removed when it has fallen
// far enough below.
#pragma once

#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"

namespace game {

class BrokenObject : public eng::Behaviour {
public:
    static constexpr const char* CONVEYOR_TAG = "Conveyor";
    // Local height at which a fallen piece is removed.
    static constexpr float REMOVE_HEIGHT = -10.0f;

    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnCollisionExit(const eng::Collision& collision) override;
};

}  // namespace game
