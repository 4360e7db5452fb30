/*
 * Turns pose calls into animator parameters and records the matching state on the customer, which
 * the customer manager reads to tell whether someone has reached the register. Looping poses share
 * one path, Enter, which clears the flags and raises one; the action is a trigger instead, and its
 * end event returns the state to IDLE.
 */
#include "game/carwash/MetaCustomerAnimation.h"

#include "game/carwash/MetaCustomer.h"

namespace game {

namespace {
constexpr const char* kFlags[] = {"idle", "walk_and_run", "carry_idle", "carry_walk_and_run", "sit"};
}

void MetaCustomerAnimation::Start() {
    if (eng::Animator* a = animator.Get()) {
        const eng::Ref<MetaCustomerAnimation> self = this;
        // The handler holds a Ref and checks it, so an event that comes after this component is
        // gone does nothing.
        handler_ = a->AddEventHandler(END_ACTION_EVENT, [self] {
            if (MetaCustomerAnimation* m = self.Get()) m->EventEndAction();
        });
        // Remembers which animator got the handler, so OnDestroy removes it from that one even if
        // `animator` has since been changed.
        handled_ = a;
    }
}

void MetaCustomerAnimation::OnDestroy() {
    if (eng::Animator* a = handled_.Get()) a->RemoveEventHandler(handler_);
}

void MetaCustomerAnimation::ClearFlags() {
    if (eng::Animator* a = animator.Get())
        for (const char* flag : kFlags) a->SetBool(flag, false);
}

// The state is recorded even without an animator, as payments depend on it.
void MetaCustomerAnimation::Enter(int state, const char* flag) {
    if (MetaCustomer* c = customer.Get()) c->SetAnimState(static_cast<MetaCustomer::AnimationStateType>(state));
    ClearFlags();
    if (eng::Animator* a = animator.Get()) a->SetBool(flag, true);
}

void MetaCustomerAnimation::Idle() { Enter(MetaCustomer::IDLE, "idle"); }
void MetaCustomerAnimation::WalkAndRun() { Enter(MetaCustomer::WALK_AND_RUN, "walk_and_run"); }
void MetaCustomerAnimation::CarryIdle() { Enter(MetaCustomer::CARRY_IDLE, "carry_idle"); }
void MetaCustomerAnimation::CarryWalkAndRun() { Enter(MetaCustomer::CARRY_WALK_AND_RUN, "carry_walk_and_run"); }
void MetaCustomerAnimation::Sit() { Enter(MetaCustomer::SIT, "sit"); }

void MetaCustomerAnimation::Action() {
    if (MetaCustomer* c = customer.Get()) c->SetAnimState(MetaCustomer::ACTION);
    ClearFlags();
    if (eng::Animator* a = animator.Get()) a->SetTrigger("action");
}

void MetaCustomerAnimation::SetMoveSpeed(float _value) {
    if (eng::Animator* a = animator.Get()) a->SetFloat("move_speed", _value);
}

void MetaCustomerAnimation::EventEndAction() {
    ClearFlags();
    if (MetaCustomer* c = customer.Get()) c->SetAnimState(MetaCustomer::IDLE);
}

}  // namespace game
