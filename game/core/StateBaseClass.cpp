/*
 * Steps a machine once per Update: the clocks advance, a pending delay runs down, then the entry
 * step runs once and the state method follows on later frames. Every SetState overload goes
 * through Enter, which sets up those fields. The pause mask is shared by all machines and acts
 * through DELTA_TIME.
 */
#include "game/core/StateBaseClass.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace game {

std::string StateMethod::ToString() const {
    if (!*this) return "null";
    return eng::TypeName(typeid(*target_.Get())) + " state";
}

float StateBaseClass::DELTA_TIME() const {
    if (mIsUnscaledDeltaTime) return eng::Time::UnscaledDeltaTime();
    // A machine freezes when its own level shares a bit with the mask, or on ALL. With the mask at
    // EFFECT (8), a CHARACTER (16) machine keeps running because 8 & 16 is 0.
    if (mPauseFlg != NONE && ((mPauseFlg & ALL) != 0 || (mPauseFlg & mPauseLevel) != 0)) return 0.0f;
    return eng::Time::DeltaTime();
}

void StateBaseClass::SetPauseFlg(PAUSE_LEVEL level) {
    if (level == NONE) {
        mPauseFlg = NONE;
        eng::Time::SetTimeScale(1.0f);
    } else {
        // Levels add up and cannot be taken out singly: GAME then EFFECT gives 10, and only NONE
        // clears it.
        mPauseFlg = mPauseFlg | level;
    }
    eng::Time::SetTimeScale((mPauseFlg & (ALL | GAME)) != 0 ? 0.0f : 1.0f);
}

bool StateBaseClass::CheckPauseFlg(PAUSE_LEVEL level) { return (mPauseFlg & level) != 0; }

// With an interval of 0 the entry step runs inside this call and the state on the next
// StateUpdate; otherwise StateUpdate runs the entry step later.
void StateBaseClass::Enter(StateMethod init, StateMethod method, StateMethod late, float interval) {
    mStateMethodBackUp = mStateMethod;
    mStateTime = 0;
    mStateInitFlg = false;
    mStateInitMethod = init;
    mIntervalTime = interval;
    if (interval == 0) {
        // The entry step runs now, while the previous state is still current.
        mStateInitFlg = true;
        if (init) init();
    }
    mStateMethod = method;
    mStateMethodLate = late;
}

void StateBaseClass::SetState(StateMethod init, StateMethod method, float interval) {
    Enter(init, method, nullptr, interval);
}

void StateBaseClass::SetState(StateMethod init, StateMethod method, StateMethod methodLate, float interval) {
    Enter(init, method, methodLate, interval);
}

void StateBaseClass::SetState(StateMethod method, float interval, bool isInit) {
    Enter(isInit ? mStateInitMethod : StateMethod{}, method, nullptr, interval);
}

void StateBaseClass::ReduceState() {
    mStateMethod = nullptr;
    mStateInitMethod = nullptr;
}

void StateBaseClass::ResetState() {
    mStateMethod = nullptr;
    mStateInitMethod = nullptr;
}

void StateBaseClass::ResetStateInit() { mStateInitMethod = nullptr; }

// Until the entry step has run, the outgoing state is still the answer, so IsState on the new one
// is false during the delay.
StateMethod StateBaseClass::GetState() const { return mStateInitFlg ? mStateMethod : mStateMethodBackUp; }

bool StateBaseClass::IsState(const StateMethod& method) const { return GetState() == method; }

void StateBaseClass::ResetStateInitFlg() { mStateInitFlg = false; }

void StateBaseClass::CalcTranslate(eng::GameObject* object, const eng::Vector3& dir) const {
    if (object) object->transform()->Translate(dir * DELTA_TIME(), eng::Space::Self);
}

void StateBaseClass::CalcRotate(eng::GameObject* object, const eng::Vector3& rot) const {
    if (object) object->transform()->Rotate(rot * DELTA_TIME(), eng::Space::Self);
}

void StateBaseClass::CalcScale(eng::GameObject* object, const eng::Vector3& scale) const {
    if (object) object->transform()->SetLocalScale(object->transform()->LocalScale() + scale * DELTA_TIME());
}

void StateBaseClass::Awake() {
    mIntervalTime = 0;
    mTotalTime = 0;
    mStateTime = 0;
    mPauseLevel = NONE;
    mStateMethodBackUp = nullptr;
    mStateInitFlg = false;
    // Comes last so that a first state or pause level set in Init is not wiped by the resets
    // above.
    Init();
}

void StateBaseClass::OnEnable() { Resume(); }

void StateBaseClass::Update() { StateUpdate(); }

void StateBaseClass::StateUpdate() {
    const float dt = DELTA_TIME();
    mTotalTime += dt;
    if (mStateDebugFlg) eng::Log::Info("mTotalTime = " + std::to_string(mTotalTime));
    if (mIntervalTime > 0) {
        // The frame that uses up the delay runs neither step. An interval of 0.05 at 0.02 per
        // frame ends on the third update, the entry step runs on the fourth and the state on the
        // fifth.
        mIntervalTime -= dt;
    } else {
        mStateTime += dt;
        if (mStateInitFlg) {
            if (mStateDebugFlg) eng::Log::Info(name() + " > mStateMethod = " + mStateMethod.ToString());
            // Still called while the machine is paused; only its time step is 0.
            if (mStateMethod) mStateMethod();
        } else {
            if (mStateDebugFlg) eng::Log::Info(name() + " > mStateInitMethod = " + mStateInitMethod.ToString());
            if (mStateInitMethod) mStateInitMethod();
            mStateInitFlg = true;
        }
    }
    UpdateMethod();
}

void StateBaseClass::LateUpdate() {
    if (mStateDebugFlg) eng::Log::Info(name() + " > mStateMethodLate = " + mStateMethodLate.ToString());
    // Waits for neither the delay nor the entry step: Enter installs the late step at once.
    if (mStateMethodLate) mStateMethodLate();
}

}  // namespace game
