// Drives an employee's animator and keeps its state (idle or at work), which
// its zone rules read: the state changes only here, when an animation starts
// and when the action clip reports its end.
#pragma once

#include "engine/render/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class MetaEmployee;

class MetaEmployeeAnimation : public eng::Behaviour {
public:
    // The action clip calls this event at its end.
    static constexpr const char* END_ACTION_EVENT = "EventEndAction";

    eng::Ref<MetaEmployee> chara;
    eng::Ref<eng::Animator> animator;

    void Idle();
    void Action();
    void ResetAnimatorParameters();
    void EventEndAction();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int handler_ = 0;
    eng::Ref<eng::Animator> handled_;
};

}  // namespace game
