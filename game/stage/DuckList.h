// A parade of bobbing ducks that loops across the scene toward negative x:
// each duck walks at 2 units per second along its local x, bobbing up to 0.5
// and back; past goalAnchor it is sent back to startAnchor. While a duck is
// beyond goalCurveAnchor or before startCurveAnchor it leans by 20 degrees per
// unit past that anchor (it dives out of sight at the end and comes up at the
// start). Init (or isStart set by the scene) starts it.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class DuckList : public eng::Behaviour {
public:
    static constexpr float MOVE_SPEED = 2.0f;   // units per second, toward negative x
    static constexpr float BOB_HEIGHT = 0.5f;   // local y at the top of a bob
    static constexpr float LEAN_PER_UNIT = 20.0f;  // degrees

    bool isStart = false;
    std::vector<eng::Ref<eng::GameObject>> duckList;  // each with a rigid body
    eng::Ref<eng::Transform> goalAnchor, startAnchor, goalCurveAnchor, startCurveAnchor;

    // Shows every duck, sets duck i at local (-2 + 4i, 0, 0), upright and still,
    // and starts the parade.
    void Init();

protected:
    void Update() override;

private:
    void Bob(eng::GameObject* duck);
};

}  // namespace game
