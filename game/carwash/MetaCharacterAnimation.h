// Drives the shop character's animator and keeps its animation state, which the
// movement and the zone rules read: the state changes only here, when an
// animation starts, and when the action clip reports its end.
#pragma once

#include "engine/render/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace game {

class MetaCharacter;

class MetaCharacterAnimation : public eng::Behaviour {
public:
    // The action clip calls this event at its end.
    static constexpr const char* END_ACTION_EVENT = "EventEndAction";

    eng::Ref<MetaCharacter> chara;
    eng::Ref<eng::Animator> animator;

    void Idle();
    void WalkAndRun();
    void Action();
    void CarryIdle();
    void CarryWalkAndRun();
    void ResetAnimatorParameters();
    void EventEndAction();

protected:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Enter(int state, const char* flag);
    int handler_ = 0;
    eng::Ref<eng::Animator> handled_;
};

}  // namespace game
