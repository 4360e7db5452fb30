// The shop's customers: spawns one with each car and keeps five goods customers
// strolling about (a new one comes in for each that goes home), keeps the free
// waiting spots, the car-wash register's line and the goods customers in the
// order they went shopping, and takes their payments.
//
// A spawn is refused while the waiting and goods customers together fill the
// spots left beside the goods register's line: the shop's data leaves room for
// every customer a day brings.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "game/core/SingletonCustom.h"

namespace game {

class MetaCustomer;
class MetaSpeechBubble;

class MetaCustomerManager : public SingletonCustom<MetaCustomerManager> {
public:
    // Scene data.
    eng::Ref<MetaCustomer> customerTemplate;
    eng::Ref<eng::Transform> customersAnchor;
    eng::Ref<eng::Transform> createPosAnchor;
    std::vector<eng::Ref<eng::Transform>> waitingPosAnchors;
    std::vector<int> sitWaitingNo;
    std::vector<eng::Ref<eng::Transform>> goodsShelfPosAnchors;
    // The car-wash register's line, front first: its length is the line's room.
    std::vector<eng::Ref<eng::Transform>> carWashRegisterAnchors;
    std::vector<eng::Ref<eng::Transform>> goodsRegisterAnchors;
    // Where a paid customer gets into the car, by lane.
    std::vector<eng::Ref<eng::Transform>> leaveAnchors;
    // One bubble per car-wash customer number, 0 to 4.
    std::vector<eng::Ref<MetaSpeechBubble>> speechBubbles;
    int takeGoodsPercent = 50;

    std::vector<int> waitingEmptySpaceNoList;
    std::vector<eng::Ref<MetaCustomer>> waitingCustomerList;
    std::vector<eng::Ref<MetaCustomer>> carWashCustomerList;
    std::vector<eng::Ref<MetaCustomer>> goodsCustomerList;
    eng::Ref<MetaCustomer> leavingCustomer, goHomeCustomer;
    int carWashCustomerNo = 0;

    // Schedules a customer (0 to 1 s later for a car-wash customer, 3 to 6 s for
    // a goods customer); refused while the spots are taken.
    void CreateCustomer(bool _isCarWashCustomer);
    // The first waiting car-wash customer joins the line, when it has room.
    void MoveCarWashRegister();
    // The line's front customer stands at the register.
    bool IsReadyCarWashPayment() const;
    // Sends the first waiting goods customer to shelf `_goodsNo`, when the shelf
    // has goods and the goods register's line has room.
    void MoveGoodsShelf(int _goodsNo);
    // The first goods customer stands at the register with its goods.
    bool IsReadyGoodsPayment() const;
    // What the first goods customer's basket costs: the sum of its items' prices.
    int GetPaymentGoodsPrice() const;
    // The first goods customer goes home; those done shopping move up the line.
    void PaymentGoods();
    // The front customer leaves for the car of lane `_laneNo`; the line moves up,
    // the day has one customer fewer, and the next waiting one joins the line.
    void PaymentCarWash(int _laneNo);
    // A uniformly random free spot, taken out of the free list (null when none).
    eng::Transform* GetRandomEmptyWaitingPosAnchor(int* _no);
    void AddEmptyWaitingPosAnchor(int _no);
    bool IsSitPos(int _no) const;
    eng::Transform* CarWashRegisterAnchor(int _no) const;
    eng::Transform* GoodsShelfPosAnchor(int _no) const;
    eng::Transform* GoodsRegisterAnchor(int _no) const;
    eng::Transform* LeaveAnchor(int _laneNo) const;
    MetaSpeechBubble* SpeechBubble(int _no) const;
    // Customers in the shop now, for the autoplay and the debug display.
    int CustomerCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spawn(bool isCarWashCustomer);
};

}  // namespace game
