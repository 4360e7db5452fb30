/*
 * Moves customers from the waiting list to one of two lines, the car-wash line or the goods
 * shoppers, and from there out of the shop once paid. CreateCustomer only schedules; Spawn later
 * adds the newcomer to the waiting list, from which the two Move methods take the first customer
 * of the right kind. A customer's index in a line's list is its place there, so each payment
 * renumbers those behind. Free spot numbers are kept apart in waitingEmptySpaceNoList: taking a
 * spot removes its number, and giving it back adds it again.
 */
#include "game/carwash/MetaCustomerManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/carwash/MetaCustomer.h"
#include "game/carwash/MetaGoods.h"
#include "game/carwash/MetaGoodsShelf.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaRandom.h"
#include "game/carwash/MetaSpeechBubble.h"
#include "game/save/MetaGameParameters.h"
#include "game/save/MetaGameSaveData.h"

namespace game {

namespace {
// An index out of range gives null, just like an empty entry, so callers may pass -1 for "no
// place" and need only one null check.
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
}
void DestroyAll(std::vector<eng::Ref<MetaCustomer>>& list) {
    for (auto& c : list)
        if (c) eng::Destroy(c->gameObject());
    list.clear();
}
}  // namespace

// Starts the shop afresh: numbering restarts at 0, every waiting spot is free again, and customers
// left from before are destroyed before new goods customers are scheduled.
void MetaCustomerManager::OnEnable() {
    SingletonCustom::OnEnable();
    carWashCustomerNo = 0;
    waitingEmptySpaceNoList.clear();
    for (int i = 0; i < static_cast<int>(waitingPosAnchors.size()); ++i) waitingEmptySpaceNoList.push_back(i);
    DestroyAll(waitingCustomerList);
    DestroyAll(carWashCustomerList);
    DestroyAll(goodsCustomerList);
    if (leavingCustomer) eng::Destroy(leavingCustomer->gameObject());
    if (goHomeCustomer) eng::Destroy(goHomeCustomer->gameObject());
    for (auto& b : speechBubbles)
        if (b) b->Hide();
    for (int i = 0; i < MetaGameParameters::BUYING_GOODS_CUSTOMERS_NUM; ++i) CreateCustomer(false);
}

// Spawns still pending are dropped here; otherwise they would come on top of those OnEnable
// schedules the next time.
void MetaCustomerManager::OnDisable() {
    CancelInvoke();
    eng::Tween::Kill(gameObject());
}

void MetaCustomerManager::CreateCustomer(bool _isCarWashCustomer) {
    // The min keeps the unsigned subtraction from wrapping. With 10 waiting spots and 4 register
    // places the room is 6; with 3 and 4 it is 3 - 3 = 0, so every customer is refused, where a
    // plain 3 - 4 would give a huge number.
    const size_t room = waitingPosAnchors.size() - std::min(waitingPosAnchors.size(), goodsRegisterAnchors.size());
    if (waitingCustomerList.size() + goodsCustomerList.size() >= room) {
        eng::Log::Warning("客を作れない: 待つ場所がない");
        return;
    }
    const float delay = _isCarWashCustomer ? MetaRandom::Range(0.0f, 1.0f) : MetaRandom::Range(3.0f, 6.0f);
    Invoke([this, _isCarWashCustomer] { Spawn(_isCarWashCustomer); }, delay);
}

void MetaCustomerManager::Spawn(bool isCarWashCustomer) {
    MetaCustomer* base = customerTemplate.Get();
    if (!base) return;
    MetaCustomer* c = eng::Instantiate(base, customersAnchor.Get());
    c->gameObject()->SetActive(true);
    // Must come before the register is offered below, since MoveCarWashRegister picks from this
    // list.
    waitingCustomerList.emplace_back(c);
    if (eng::Transform* door = createPosAnchor.Get()) c->transform()->SetPosition(door->Position());
    // The kind and number are set before Init, which shows the customer's bubble. Numbers count up
    // from 0 to MAX_CUSTOMERS_NUM - 1; goods customers, and car-wash customers beyond that limit,
    // get -1 and use up no number.
    c->SetCarWashCustomer(isCarWashCustomer);
    c->SetCarWashCustomerNo(isCarWashCustomer && carWashCustomerNo < MetaGameParameters::MAX_CUSTOMERS_NUM ? carWashCustomerNo++
                                                                                                          : -1);
    c->Init();
    if (isCarWashCustomer && carWashCustomerList.size() < carWashRegisterAnchors.size()) MoveCarWashRegister();
    // An older car-wash customer may have gone to the line instead: this one waits at a spot.
    if (std::find(waitingCustomerList.begin(), waitingCustomerList.end(), eng::Ref<MetaCustomer>(c)) !=
        waitingCustomerList.end())
        c->MoveWaitingPos(true);
}

// Takes the longest-waiting car-wash customer, as newcomers are added at the back of the waiting
// list. It gets the last place: joining two others, it walks to place 2. Nothing happens when the
// line is full or no such customer waits.
void MetaCustomerManager::MoveCarWashRegister() {
    if (carWashCustomerList.size() >= carWashRegisterAnchors.size()) return;
    for (auto it = waitingCustomerList.begin(); it != waitingCustomerList.end(); ++it) {
        MetaCustomer* c = it->Get();
        if (!c || !c->IsCarWashCustomer()) continue;
        // `c` was read before the erase, and the method returns after this one move, so the
        // invalidated iterator is not used again.
        waitingCustomerList.erase(it);
        carWashCustomerList.emplace_back(c);
        c->MoveCarWashRegister(static_cast<int>(carWashCustomerList.size()) - 1);
        return;
    }
}

// IDLE means the walk has ended; a front customer still walking up is not ready. An empty line is
// not ready either.
bool MetaCustomerManager::IsReadyCarWashPayment() const {
    const MetaCustomer* front = carWashCustomerList.empty() ? nullptr : carWashCustomerList.front().Get();
    return front && front->AnimState() == MetaCustomer::IDLE;
}

void MetaCustomerManager::PaymentCarWash(int _laneNo) {
    if (!IsReadyCarWashPayment()) return;
    MetaCustomer* front = carWashCustomerList.front().Get();
    leavingCustomer = front;
    front->SetState(MetaCustomer::LEAVE);
    front->Leave(_laneNo);
    // The paid customer goes out first, so that the indices below are the new places: those at 1
    // and 2 walk to 0 and 1. Only then is the line refilled, which puts the newcomer behind them.
    carWashCustomerList.erase(carWashCustomerList.begin());
    for (size_t i = 0; i < carWashCustomerList.size(); ++i)
        if (MetaCustomer* c = carWashCustomerList[i].Get()) c->MoveCarWashRegister(static_cast<int>(i));
    MetaGameSaveData::DecreaseNumberOfRemainingCustomers();
    MoveCarWashRegister();
}

void MetaCustomerManager::MoveGoodsShelf(int _goodsNo) {
    const MetaStageManager* stage = MetaStageManager::Instance();
    const MetaGoodsShelf* shelf = stage ? stage->GoodsShelf(_goodsNo) : nullptr;
    // The list holds shoppers still at the shelves as well as those in line, so a register place
    // is set aside for each before it starts shopping.
    if (!shelf || shelf->NumberOfRemaining <= 0 || goodsCustomerList.size() >= goodsRegisterAnchors.size()) return;
    for (auto it = waitingCustomerList.begin(); it != waitingCustomerList.end(); ++it) {
        MetaCustomer* c = it->Get();
        if (!c || c->IsCarWashCustomer()) continue;
        waitingCustomerList.erase(it);
        goodsCustomerList.emplace_back(c);
        c->MoveGoodsShelf(_goodsNo, static_cast<int>(goodsCustomerList.size()) - 1);
        return;
    }
}

bool MetaCustomerManager::IsReadyGoodsPayment() const {
    const MetaCustomer* first = goodsCustomerList.empty() ? nullptr : goodsCustomerList.front().Get();
    return first && first->AnimState() == MetaCustomer::CARRY_IDLE;
}

// Empty items and goods numbers outside the price table add nothing. Ask for the price before
// calling PaymentGoods, which takes this customer off the front.
int MetaCustomerManager::GetPaymentGoodsPrice() const {
    const MetaCustomer* first = goodsCustomerList.empty() ? nullptr : goodsCustomerList.front().Get();
    if (!first) return 0;
    int price = 0;
    for (const auto& item : first->carryGoodsObjList)
        if (item && item->goodsNo >= 0 && item->goodsNo < static_cast<int>(MetaGameParameters::GOODS_PRICE.size()))
            price += MetaGameParameters::GOODS_PRICE[item->goodsNo];
    return price;
}

void MetaCustomerManager::PaymentGoods() {
    if (!IsReadyGoodsPayment()) return;
    MetaCustomer* first = goodsCustomerList.front().Get();
    goHomeCustomer = first;
    goodsCustomerList.erase(goodsCustomerList.begin());
    first->GoHome();
    for (size_t i = 0; i < goodsCustomerList.size(); ++i) {
        MetaCustomer* c = goodsCustomerList[i].Get();
        if (!c) continue;
        // A carrying customer already has its goods and stands in line or walks to it, so it is
        // sent to its new place at once.
        const auto anim = c->AnimState();
        if (anim == MetaCustomer::CARRY_IDLE || anim == MetaCustomer::CARRY_WALK_AND_RUN)
            c->MoveGoodsRegister(static_cast<int>(i));
        else
            // Still on its way to a shelf: it joins the line where it now stands in it.
            c->SetLineNo(static_cast<int>(i));
    }
}

eng::Transform* MetaCustomerManager::GetRandomEmptyWaitingPosAnchor(int* _no) {
    if (waitingEmptySpaceNoList.empty()) {
        if (_no) *_no = -1;
        return nullptr;
    }
    // The pick is an index into the free list, not a spot number: with 2, 5 and 7 free, a pick of
    // 1 gives spot 5 and leaves 2 and 7.
    const int pick = MetaRandom::Range(0, static_cast<int>(waitingEmptySpaceNoList.size()));
    const int no = waitingEmptySpaceNoList[pick];
    waitingEmptySpaceNoList.erase(waitingEmptySpaceNoList.begin() + pick);
    if (_no) *_no = no;
    return At(waitingPosAnchors, no);
}

// Numbers outside the spots, such as -1, are ignored, and so is a spot already free: listed twice,
// it could be handed to two customers.
void MetaCustomerManager::AddEmptyWaitingPosAnchor(int _no) {
    if (_no < 0 || _no >= static_cast<int>(waitingPosAnchors.size())) return;
    if (std::find(waitingEmptySpaceNoList.begin(), waitingEmptySpaceNoList.end(), _no) == waitingEmptySpaceNoList.end())
        waitingEmptySpaceNoList.push_back(_no);
}

bool MetaCustomerManager::IsSitPos(int _no) const {
    return std::find(sitWaitingNo.begin(), sitWaitingNo.end(), _no) != sitWaitingNo.end();
}

eng::Transform* MetaCustomerManager::CarWashRegisterAnchor(int _no) const { return At(carWashRegisterAnchors, _no); }
eng::Transform* MetaCustomerManager::GoodsShelfPosAnchor(int _no) const { return At(goodsShelfPosAnchors, _no); }
eng::Transform* MetaCustomerManager::GoodsRegisterAnchor(int _no) const { return At(goodsRegisterAnchors, _no); }
eng::Transform* MetaCustomerManager::LeaveAnchor(int _laneNo) const { return At(leaveAnchors, _laneNo); }
MetaSpeechBubble* MetaCustomerManager::SpeechBubble(int _no) const { return At(speechBubbles, _no); }

// Entries whose customer is gone are not counted. Paid customers have left the lists, so adding
// the two single refs counts nobody twice.
int MetaCustomerManager::CustomerCount() const {
    int n = 0;
    for (const auto* list : {&waitingCustomerList, &carWashCustomerList, &goodsCustomerList})
        for (const auto& c : *list) n += c ? 1 : 0;
    return n + (leavingCustomer ? 1 : 0) + (goHomeCustomer ? 1 : 0);
}

}  // namespace game
