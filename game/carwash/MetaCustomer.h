// One customer of the shop. A car-wash customer arrives with its car, queues
// at the car-wash register (or waits at a free spot until the register needs
// it) and, once paid for, hurries to its car and is gone. Every walk is a
// straight tween toward a place of the shop, turning the customer the way it
// goes; the customer's own per-frame steps run its stays and call it to the
// register. Goods customers (who stroll, shop and pay at the goods register)
// share the spots, the timers and the walks.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

class MetaCustomerAnimation;
class MetaSpeechBubble;

class MetaCustomer : public eng::Behaviour {
public:
    enum StateType : int { NONE = 0, WAITING = 1, CHECKING_CAR_WASH = 2, BUYING_GOODS = 3, LEAVE = 4, GO_HOME = 5 };
    enum AnimationStateType : int {
        IDLE = 0, WALK_AND_RUN = 1, ACTION = 2, CARRY_IDLE = 3, CARRY_WALK_AND_RUN = 4, SIT = 5,
    };
    static constexpr int MAX_CARRY_GOODS_NUM = 4;
    // Seconds per unit of a walk to the car-wash register's line.
    static constexpr float CAR_WASH_REGISTER_WALK = 0.3f;

    // Scene data.
    eng::Ref<eng::GameObject> rootObj;
    eng::Ref<MetaCustomerAnimation> customerAnimation;
    // The body's renderers, faded in on arrival.
    std::vector<eng::Ref<eng::MeshRenderer>> bodyRenderers;
    float minWaitingTime = 0, maxWaitingTime = 10;
    float minSitWaitingTime = 0, maxSitWaitingTime = 10;
    // Seconds of the walk to the car.
    float leaveTime = 0.5f;
    std::vector<eng::Ref<eng::GameObject>> headObjects;
    eng::Ref<eng::Transform> speechBubbleAnchor;

    int waitingPosNo = -1;
    float waitingTimeCount = 0;
    float waitingTime = 0;

    bool IsCarryGoods() const { return isCarryGoods_; }
    bool IsCarWashCustomer() const { return isCarWashCustomer_; }
    void SetCarWashCustomer(bool v) { isCarWashCustomer_ = v; }
    int CarWashCustomerNo() const { return carWashCustomerNo_; }
    void SetCarWashCustomerNo(int no) { carWashCustomerNo_ = no; }
    int LineNo() const { return lineNo_; }
    AnimationStateType AnimState() const { return animState_; }
    // Set by the animation driver only.
    void SetAnimState(AnimationStateType s) { animState_ = s; }

    // Arrival: fades in, stands, shows one of its heads and its bubble.
    void Init();
    void SetState(StateType _state);
    StateType GetState() const { return currentState_; }
    StateType GetPrevState() const { return prevState_; }
    void SetRandomWaitingTime(bool _isSit);
    // Walks to a free waiting spot; at creation it has none to give back.
    void MoveWaitingPos(bool _isCreate);
    void MoveCarWashRegister(int _no);
    // Paid for: walks to the car of lane `_laneNo` and is gone.
    void Leave(int _laneNo);
    void Rotate(const eng::Vector3& _targetPos, float _interpolationValue);

protected:
    void Update() override;

private:
    MetaSpeechBubble* Bubble() const;
    void WalkTo(const eng::Transform* target, float secondsPerUnit, float moveSpeed, std::function<void()> arrived);
    void DropGoods();
    void EndWaitingStay();

    bool isCarryGoods_ = false;
    bool isCarWashCustomer_ = false;
    int carWashCustomerNo_ = -1;
    int lineNo_ = 0;
    AnimationStateType animState_ = IDLE;
    StateType currentState_ = NONE;
    StateType prevState_ = NONE;
};

}  // namespace game
