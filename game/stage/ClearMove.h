// The parade a cleared object sets off: Move starts its duck list.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class DuckList;

class ClearMove : public eng::Behaviour {
public:
    eng::Ref<DuckList> duckList;

    void Move();
};

}  // namespace game
