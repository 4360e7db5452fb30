// One customer of the shop. A car-wash customer arrives with its car, queues
// at the car-wash register (or waits at a free spot until the register needs
// it) and, once paid for, hurries to its car and is gone. A goods customer
// strolls between the waiting spots and seats until it decides to shop; then it
// takes some goods from a shelf that has any, queues at the goods register,
// pays and walks home with its goods. Every walk is a straight tween toward a
// place of the shop, turning the customer the way it goes; the customer's own
// per-frame steps run its stays and call it to the registers.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/carwash/StagePin.h"

namespace game {

class MetaCustomerAnimation;
class MetaGoods;
class MetaSpeechBubble;

class MetaCustomer : public eng::Behaviour {
public:
    enum StateType : int { NONE = 0, WAITING = 1, CHECKING_CAR_WASH = 2, BUYING_GOODS = 3, LEAVE = 4, GO_HOME = 5 };
    enum AnimationStateType : int {
        IDLE = 0, WALK_AND_RUN = 1, ACTION = 2, CARRY_IDLE = 3, CARRY_WALK_AND_RUN = 4, SIT = 5,
    };
    static constexpr int MAX_CARRY_GOODS_NUM = 4;
    // Seconds per unit of a walk to the car-wash register's line, to a shelf or
    // the goods register's line, and home.
    static constexpr float CAR_WASH_REGISTER_WALK = 0.3f;
    static constexpr float GOODS_WALK = 0.4f;
    static constexpr float GO_HOME_WALK = 0.7f;
    // The first goods payment of the tutorial comes quicker.
    static constexpr float TUTORIAL_GOODS_WALK_SHARE = 0.4f;

    // Scene data.
    eng::Ref<eng::GameObject> rootObj;
    eng::Ref<MetaCustomerAnimation> customerAnimation;
    // The body's renderers, faded in on arrival.
    std::vector<eng::Ref<eng::MeshRenderer>> bodyRenderers;
    float minWaitingTime = 0, maxWaitingTime = 10;
    float minSitWaitingTime = 0, maxSitWaitingTime = 10;
    // Seconds of the walk to the car.
    float leaveTime = 0.5f;
    // Inactive templates of goods 0 to 3, and where carried items stack.
    std::vector<eng::Ref<MetaGoods>> baseGoods;
    std::vector<eng::Ref<eng::Transform>> carryGoodsAnchors;
    std::vector<eng::Ref<eng::GameObject>> headObjects;
    eng::Ref<eng::Transform> speechBubbleAnchor;

    int waitingPosNo = -1;
    float waitingTimeCount = 0;
    float waitingTime = 0;
    std::vector<int> tempGoodsShelfNoList;
    std::vector<eng::Ref<MetaGoods>> carryGoodsObjList;
    // A goods customer's bubble at the register, made on its first arrival there.
    eng::Ref<MetaSpeechBubble> goodsCustomerSpeechBubble;
    bool isCreateGoodsCustomerSpeechBubble = false;

    bool IsCarryGoods() const { return isCarryGoods_; }
    bool IsCarWashCustomer() const { return isCarWashCustomer_; }
    void SetCarWashCustomer(bool v) { isCarWashCustomer_ = v; }
    int CarWashCustomerNo() const { return carWashCustomerNo_; }
    void SetCarWashCustomerNo(int no) { carWashCustomerNo_ = no; }
    int LineNo() const { return lineNo_; }
    // A place further up the line, taken while the customer is still on its way.
    void SetLineNo(int no) { lineNo_ = no; }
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
    // Walks to shelf `_goodsNo`, takes goods there and joins the goods line at `_lineNo`.
    void MoveGoodsShelf(int _goodsNo, int _lineNo);
    void MoveGoodsRegister(int _no);
    // Takes 1 to all of a shelf's items (one even from a shelf emptied meanwhile).
    void TakeGoods(int _goodsNo);
    // Paid for its goods: walks out with them and is gone; another comes in.
    void GoHome();
    // Paid for: walks to the car of lane `_laneNo` and is gone.
    void Leave(int _laneNo);
    void Rotate(const eng::Vector3& _targetPos, float _interpolationValue);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    MetaSpeechBubble* Bubble() const;
    void WalkTo(const eng::Transform* target, float secondsPerUnit, float moveSpeed, std::function<void()> arrived);
    void DropGoods();
    void EndWaitingStay();
    // The shelves holding at least one item, into tempGoodsShelfNoList.
    void ListShelvesWithGoods();
    void ShopAtRandomListedShelf();
    float GoodsWalkFactor() const;

    bool isCarryGoods_ = false;
    bool isCarWashCustomer_ = false;
    int carWashCustomerNo_ = -1;
    int lineNo_ = 0;
    AnimationStateType animState_ = IDLE;
    StateType currentState_ = NONE;
    StateType prevState_ = NONE;
    StagePin bubblePin_, goodsBubblePin_;
};

}  // namespace game
