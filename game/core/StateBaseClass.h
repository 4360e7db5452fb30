// A behaviour that runs a state machine: states are parameterless methods with
// an optional entry step and an optional delay before a state starts. One
// global pause mask freezes selected groups of machines.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
}

namespace game {

class StateBaseClass;

// A state, entry step or late step: a method of a state machine, or nothing.
// Two delegates are equal when they name the same method of the same object. The
// object is held by handle, not by pointer: a machine copied by Instantiate runs its
// states on the copy, and a state of a destroyed machine is nothing.
class StateMethod {
public:
    using Fn = void (StateBaseClass::*)();

    StateMethod() = default;
    StateMethod(std::nullptr_t) {}
    template <class D>
    StateMethod(D* target, void (D::*method)())
        : target_(static_cast<StateBaseClass*>(target)), method_(static_cast<Fn>(method)) {}

    explicit operator bool() const;
    void operator()() const;
    friend bool operator==(const StateMethod& a, const StateMethod& b) {
        return a.target_.Id() == b.target_.Id() && a.method_ == b.method_;
    }
    std::string ToString() const;

private:
    eng::Ref<StateBaseClass> target_;
    Fn method_ = nullptr;
};

class StateBaseClass : public eng::Behaviour {
public:
    enum PAUSE_LEVEL : uint32_t {
        NONE = 0,
        ALL = 1,
        GAME = 2,
        EFFECT_CUT_IN = 4,
        EFFECT = 8,
        CHARACTER = 16,
        OBJECT = 32,
        MAX = 64,
    };

    // The global pause mask.
    static inline PAUSE_LEVEL mPauseFlg = NONE;

    float mTotalTime = 0;
    float mStateTime = 0;
    bool mStateInitFlg = false;
    float mIntervalTime = 0;
    bool mStateDebugFlg = false;
    PAUSE_LEVEL mPauseLevel = NONE;
    bool mIsUnscaledDeltaTime = false;
    StateMethod mStateMethod;
    StateMethod mStateMethodLate;
    StateMethod mStateInitMethod;
    StateMethod mStateMethodBackUp;

    // The time step this machine uses this frame, in seconds.
    float DELTA_TIME() const;

    // NONE clears the mask, anything else is added to it; engine time stops while
    // the mask holds ALL or GAME.
    static void SetPauseFlg(PAUSE_LEVEL level);
    static bool CheckPauseFlg(PAUSE_LEVEL level);

    void SetState(StateMethod init, StateMethod method, float interval);
    void SetState(StateMethod init, StateMethod method, StateMethod methodLate, float interval);
    // Reuses the current entry step when isInit is true, none when false.
    void SetState(StateMethod method, float interval, bool isInit);
    void ReduceState();
    void ResetState();
    void ResetStateInit();
    StateMethod GetState() const;
    bool IsState(const StateMethod& method) const;
    void ResetStateInitFlg();

    void CalcTranslate(eng::GameObject* object, const eng::Vector3& dir) const;
    void CalcRotate(eng::GameObject* object, const eng::Vector3& rot) const;
    void CalcScale(eng::GameObject* object, const eng::Vector3& scale) const;

    virtual void StatePause() {}
    virtual void StateResume() {}

    virtual void Init() {}
    virtual void Resume() {}
    virtual void UpdateMethod() {}

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    // One step of the machine; a subclass with its own Update calls it first.
    void StateUpdate();

private:
    void Enter(StateMethod init, StateMethod method, StateMethod late, float interval);
};

inline StateMethod::operator bool() const { return method_ && target_.Get(); }

inline void StateMethod::operator()() const {
    if (StateBaseClass* target = target_.Get(); target && method_) (target->*method_)();
}

inline StateBaseClass::PAUSE_LEVEL operator|(StateBaseClass::PAUSE_LEVEL a, StateBaseClass::PAUSE_LEVEL b) {
    return static_cast<StateBaseClass::PAUSE_LEVEL>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

}  // namespace game
