// Drives a customer's animator and keeps its animation state, which tells
// where the customer is in its walk: a walk starts with WALK_AND_RUN (or its
// carrying form) and ends with IDLE, SIT or CARRY_IDLE.
#pragma once

#include "engine/render/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class MetaCustomer;

class MetaCustomerAnimation : public eng::Behaviour {
public:
    static constexpr const char* END_ACTION_EVENT = "EventEndAction";

    eng::Ref<MetaCustomer> customer;
    eng::Ref<eng::Animator> animator;

    void Idle();
    void WalkAndRun();
    void Action();
    void CarryIdle();
    void CarryWalkAndRun();
    void Sit();
    void SetMoveSpeed(float _value);
    void EventEndAction();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Enter(int state, const char* flag);
    void ClearFlags();
    int handler_ = 0;
    eng::Ref<eng::Animator> handled_;
};

}  // namespace game
