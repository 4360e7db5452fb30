/*
 * Keeps the character's logical state and its animator in step. The methods that start an
 * animation first write the state to the character, then clear the flags and set the one flag or
 * trigger they need. The clip's end event brings the state back from ACTION to IDLE; Start hooks
 * that event up and OnDestroy unhooks it.
 */
#include "game/carwash/MetaCharacterAnimation.h"

#include "game/carwash/MetaCharacter.h"

namespace game {

namespace {
// Bools only: "action" is a trigger, so the reset does not touch it.
constexpr const char* kFlags[] = {"idle", "walk_and_run", "carry_idle", "carry_walk_and_run"};
}

void MetaCharacterAnimation::Start() {
    if (eng::Animator* a = animator.Get()) {
        const eng::Ref<MetaCharacterAnimation> self = this;
        handler_ = a->AddEventHandler(END_ACTION_EVENT, [self] {
            if (MetaCharacterAnimation* m = self.Get()) m->EventEndAction();
        });
        // Remembered so that OnDestroy unhooks from this same animator even if `animator` points
        // elsewhere by then.
        handled_ = a;
    }
}

void MetaCharacterAnimation::OnDestroy() {
    if (eng::Animator* a = handled_.Get()) a->RemoveEventHandler(handler_);
}

void MetaCharacterAnimation::ResetAnimatorParameters() {
    eng::Animator* a = animator.Get();
    if (!a) return;
    for (const char* flag : kFlags) a->SetBool(flag, false);
}

// `flag` has to be listed in kFlags, or the next reset would leave it on.
void MetaCharacterAnimation::Enter(int state, const char* flag) {
    if (MetaCharacter* c = chara.Get()) c->SetState(static_cast<MetaCharacter::StateType>(state));
    ResetAnimatorParameters();
    if (eng::Animator* a = animator.Get()) a->SetBool(flag, true);
}

void MetaCharacterAnimation::Idle() { Enter(MetaCharacter::IDLE, "idle"); }
void MetaCharacterAnimation::WalkAndRun() { Enter(MetaCharacter::WALK_AND_RUN, "walk_and_run"); }
void MetaCharacterAnimation::CarryIdle() { Enter(MetaCharacter::CARRY_IDLE, "carry_idle"); }
void MetaCharacterAnimation::CarryWalkAndRun() { Enter(MetaCharacter::CARRY_WALK_AND_RUN, "carry_walk_and_run"); }

void MetaCharacterAnimation::Action() {
    if (MetaCharacter* c = chara.Get()) c->SetState(MetaCharacter::ACTION);
    ResetAnimatorParameters();
    if (eng::Animator* a = animator.Get()) a->SetTrigger("action");
}

void MetaCharacterAnimation::EventEndAction() {
    ResetAnimatorParameters();
    if (MetaCharacter* c = chara.Get()) c->SetState(MetaCharacter::IDLE);
}

void MetaCharacterAnimation::Update() {
    MetaCharacter* c = chara.Get();
    eng::Animator* a = animator.Get();
    if (c && a) a->SetFloat("move_speed", glm::length(c->JoystickDirection()));
}

}  // namespace game
