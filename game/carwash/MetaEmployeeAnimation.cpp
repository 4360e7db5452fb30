/*
 * Ties the animator's flags to the employee's state. Idle() and Action() set both together, and
 * the clip's end event, caught by the handler from Start, returns the state to IDLE.
 */
#include "game/carwash/MetaEmployeeAnimation.h"

#include "game/carwash/MetaEmployee.h"

namespace game {

namespace {
constexpr const char* kFlags[] = {"idle", "walk_and_run", "carry_idle", "carry_walk_and_run"};
}

void MetaEmployeeAnimation::Start() {
    if (eng::Animator* a = animator.Get()) {
        // The handler holds a reference that it checks on each call, not a bare this.
        const eng::Ref<MetaEmployeeAnimation> self = this;
        handler_ = a->AddEventHandler(END_ACTION_EVENT, [self] {
            if (MetaEmployeeAnimation* m = self.Get()) m->EventEndAction();
        });
        // Remembers which animator got the handler, so OnDestroy removes it from that one even if
        // the animator field has changed.
        handled_ = a;
    }
}

void MetaEmployeeAnimation::OnDestroy() {
    if (eng::Animator* a = handled_.Get()) a->RemoveEventHandler(handler_);
}

void MetaEmployeeAnimation::ResetAnimatorParameters() {
    eng::Animator* a = animator.Get();
    if (!a) return;
    for (const char* flag : kFlags) a->SetBool(flag, false);
}

void MetaEmployeeAnimation::Idle() {
    if (MetaEmployee* c = chara.Get()) c->SetState(MetaEmployee::IDLE);
    ResetAnimatorParameters();
    if (eng::Animator* a = animator.Get()) a->SetBool("idle", true);
}

void MetaEmployeeAnimation::Action() {
    if (MetaEmployee* c = chara.Get()) c->SetState(MetaEmployee::ACTION);
    ResetAnimatorParameters();
    if (eng::Animator* a = animator.Get()) a->SetTrigger("action");
}

void MetaEmployeeAnimation::EventEndAction() {
    // No flag is on after this; the employee's next Update sees IDLE and sets "idle" again.
    ResetAnimatorParameters();
    if (MetaEmployee* c = chara.Get()) c->SetState(MetaEmployee::IDLE);
}

}  // namespace game
