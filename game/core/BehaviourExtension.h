// The base of every manager: a behaviour that can run an action after a delay.
#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"

namespace game {

class BehaviourExtension : public eng::Behaviour {
public:
    // Invokes `act` once after `wait` seconds of scaled game time. Disabling or
    // destroying this behaviour first drops the pending action.
    void WaitAfterExec(float wait, std::function<void()> act);
};

}  // namespace game
