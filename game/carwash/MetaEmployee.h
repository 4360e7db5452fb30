// A hired member of staff: stands still at its station (a washer button or the
// car-wash register) and does the station's job the way the player would, by
// waiting in the zone until its own, slower action bar fills. It pauses while
// a dialog is open and never moves the tutorial on.
//
// Zone rules, by the tag of the trigger it stands in (each physics step while
// jobs are allowed and no dialog is open), all only while it is idle:
//   "MetaCarWashButton_k"  washer k ready for a press: 0.7 s, presses it
//   "MetaCarWashRegister"  a car at the cash point for over 0.5 s and its
//                          customer ready to pay: 0.7 s, takes the payment
//   "MetaGoodsRegister"    a goods customer ready to pay: 0.7 s, takes it
#pragma once

#include <functional>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIMask.h"
#include "game/carwash/StagePin.h"

namespace eng {
class Collider;
}

namespace game {

class MetaEmployeeAnimation;

class MetaEmployee : public eng::Behaviour {
public:
    enum StateType : int { IDLE = 0, ACTION = 1 };

    static constexpr float ACTION_TIME = 0.7f;
    // Seconds a car must have stood at the cash point before it can be paid for.
    static constexpr float CASH_WAIT_TIME = 0.5f;

    // Scene data. The body is never moved; it stands in its station's zone.
    eng::Ref<eng::Rigidbody> rigidbody;
    eng::Ref<MetaEmployeeAnimation> charaAnimation;
    // The camera that sees the employee, through which its bar is placed.
    eng::Ref<eng::Camera> camera;
    eng::Ref<eng::UIMask> actionBarMask;
    eng::Ref<eng::SlicedSprite> actionBar;
    // The bar's group in the interface: shown while a bar runs.
    eng::Ref<eng::GameObject> actionBarRoot;
    eng::Ref<eng::Transform> actionBarAnchor;

    float actionTimeCount = 0;
    bool isReadyAction = true;

    StateType State() const { return state_; }
    // Set by the animation driver only.
    void SetState(StateType s) { state_ = s; }

    // Back to work afresh: idle, the bar empty and hidden, jobs allowed.
    void Init();
    // The option dialog or the upgrade dialog is open.
    static bool IsOpenDialog();
    void PlayIdleAnimation();
    void PlayActionAnimation();
    // One physics step of the action bar: true when it filled this step (and the
    // callback ran).
    bool UpdateActionBar(float _maxTime, const std::function<void()>& _completeCallback);
    bool IsActionBarShown() const;
    // Jobs done since the shop was entered (presses and payments).
    int JobCount() const { return jobs_; }

protected:
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerStay(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

private:
    void ShowActionBar(bool show);
    void SetActionBarFill(float fill);
    void PressWasherButton(int no);
    void CarWashPayment();
    void GoodsPayment();

    StateType state_ = IDLE;
    int jobs_ = 0;
    StagePin actionBarPin_;
};

}  // namespace game
