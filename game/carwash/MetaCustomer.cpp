/*
 * Runs one shop customer as a state machine whose steps are tweened walks: each move method sets
 * the animation, starts a walk and leaves the rest to the arrival callback. Update times the stay
 * at a waiting spot and, when it ends, sends the customer to another spot or, for a goods
 * customer, perhaps to a shelf and on to the goods register. Car-wash customers go from waiting to
 * the cash register line and then leave. Waiting spots are shared through the manager, so a
 * customer hands its spot back when it moves on.
 */
#include "game/carwash/MetaCustomer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/MetaCustomerAnimation.h"
#include "game/carwash/MetaCustomerManager.h"
#include "game/carwash/MetaGoods.h"
#include "game/carwash/MetaGoodsShelf.h"
#include "game/carwash/MetaRandom.h"
#include "game/carwash/MetaSpeechBubble.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaTutorialManager.h"
#include "game/carwash/MetaUIManager.h"

namespace game {

namespace {

const eng::Vector3 kUp{0, 1, 0};

// How fast the customer's walk looks (the animator's move_speed) by where it goes.
constexpr float kStrollSpeed = 0.5f;
constexpr float kQueueSpeed = 0.8f;
// Indexed by lane number; Leave clamps the lane to 0..2 to stay inside.
constexpr float kLeaveSpeed[3] = {0.5f, 0.75f, 1.0f};
constexpr float kFadeInTime = 0.5f;

MetaCustomerManager* Manager() { return MetaCustomerManager::Instance(); }

}  // namespace

// Null for a customer without a car-wash number (below 0) or when the manager is gone, so callers
// test it each time. The bubble is looked up in the manager by number and never destroyed here.
MetaSpeechBubble* MetaCustomer::Bubble() const {
    MetaCustomerManager* m = Manager();
    return m && carWashCustomerNo_ >= 0 ? m->SpeechBubble(carWashCustomerNo_) : nullptr;
}

// The move methods call this first and then read GetPrevState() to learn which state they came
// from. Setting the same state twice therefore makes both equal, as when a waiting customer
// changes spots.
void MetaCustomer::SetState(StateType _state) {
    prevState_ = currentState_;
    currentState_ = _state;
}

void MetaCustomer::SetRandomWaitingTime(bool _isSit) {
    waitingTimeCount = 0;
    waitingTime = _isSit ? MetaRandom::Range(minSitWaitingTime, maxSitWaitingTime)
                         : MetaRandom::Range(minWaitingTime, maxWaitingTime);
}

// The models in the arms are objects of their own, so they are destroyed before the list lets go
// of them.
void MetaCustomer::DropGoods() {
    for (auto& goods : carryGoodsObjList)
        if (goods) eng::Destroy(goods->gameObject());
    carryGoodsObjList.clear();
    isCarryGoods_ = false;
}

void MetaCustomer::OnDestroy() {
    if (MetaSpeechBubble* b = goodsCustomerSpeechBubble.Get())
        if (MetaUIManager* ui = MetaUIManager::Instance()) ui->DestroyGoodsCustomerSpeechBubble(b);
}

// Needs at least one call per new customer before it walks: it hides the body, starts the fade and
// picks the head, and leaves the arms empty.
void MetaCustomer::Init() {
    eng::Log::Info("客の初期化");
    if (rootObj) rootObj->SetActive(false);
    // Each customer fades in on its own: its renderers get materials of their own.
    std::vector<eng::Ref<eng::MeshRenderer>> renderers = bodyRenderers;
    for (auto& r : renderers)
        if (r) {
            auto m = r->material();
            // Alpha only shows while the material is drawn in the transparent queue, so the queue
            // changes before the alpha drops to 0 and changes back when the fade completes.
            m->renderQueue = eng::RenderQueue::Transparent;
            m->color.a = 0;
        }
    // On the body, so that the walks' own tweens (on the customer) leave it running.
    eng::Tween::Value(rootObj ? rootObj.Get() : gameObject(), 0, 1, kFadeInTime,
                      [renderers](float a) {
                          for (auto& r : renderers)
                              if (r) r->material()->color.a = a;
                      })
        .OnComplete([renderers] {
            // Opaque again once it is all there.
            for (auto& r : renderers)
                if (r) r->material()->renderQueue = eng::RenderQueue::Geometry;
        });
    if (rootObj) rootObj->SetActive(true);
    if (MetaCustomerAnimation* anim = customerAnimation.Get()) {
        anim->SetMoveSpeed(0);
        anim->Idle();
    }
    DropGoods();
    // Counts as an expired stay for any waitingTime up to 9999, so the customer need not wait out
    // a first stay. MoveWaitingPos sets the count back to 0.
    waitingTimeCount = 9999;
    for (auto& head : headObjects)
        if (head) head->SetActive(false);
    // The upper bound of Range is exclusive: with 3 heads it gives 0, 1 or 2. All heads were
    // switched off above, so at most one shows.
    if (!headObjects.empty())
        if (auto& head = headObjects[MetaRandom::Range(0, static_cast<int>(headObjects.size()))]) head->SetActive(true);
    if (MetaSpeechBubble* b = Bubble()) b->Show(MetaSpeechBubble::CAR_WASH_WAITING);
}

// Turns only about the vertical axis. An `_interpolationValue` of 1 snaps to the new heading,
// while 0.9 covers 90% of the remaining turn. A target at the customer's own position, or straight
// above or below it, gives no heading and leaves the rotation alone.
void MetaCustomer::Rotate(const eng::Vector3& _targetPos, float _interpolationValue) {
    eng::Vector3 d = _targetPos - transform()->Position();
    if (glm::dot(d, d) < 1e-10f) return;
    d.y = 0;
    if (glm::dot(d, d) < 1e-10f) return;
    transform()->SetRotation(eng::Slerp(transform()->Rotation(), eng::LookRotation(d, kUp), _interpolationValue));
}

// Replaces any walk in progress. The pace is fixed per unit, so 4 units at 0.7 seconds per unit
// take 2.8 seconds; `moveSpeed` only changes how the animation looks. Without a target the
// customer stops where it is and `arrived` is not called.
void MetaCustomer::WalkTo(const eng::Transform* target, float secondsPerUnit, float moveSpeed, std::function<void()> arrived) {
    eng::Tween::Kill(gameObject());
    if (!target) return;
    const eng::Vector3 to = target->Position();
    const eng::Vector3 from = transform()->Position();
    const float distance = glm::length(to - from);
    // The direction is kept from the start because on arrival the position equals `to` and no
    // heading could be worked out from it. A walk of almost no length gets a zero direction, which
    // Rotate ignores.
    const eng::Vector3 d = distance < 1e-5f ? eng::Vector3(0) : (to - from) / distance;
    if (MetaCustomerAnimation* anim = customerAnimation.Get()) anim->SetMoveSpeed(moveSpeed);
    const eng::Ref<MetaCustomer> self = this;
    eng::Tween::Move(transform(), to, distance * secondsPerUnit)
        .OnUpdate([self, to] {
            if (MetaCustomer* c = self.Get()) c->Rotate(to, 0.9f);
        })
        .OnComplete([self, d, arrived] {
            MetaCustomer* c = self.Get();
            if (!c) return;
            c->Rotate(c->transform()->Position() + 0.1f * d, 1.0f);
            if (MetaCustomerAnimation* anim = c->customerAnimation.Get()) anim->SetMoveSpeed(0);
            if (arrived) arrived();
        });
}

// Draws a new spot first and hands back the old one afterwards, so the old spot is not put up for
// this draw. With `_isCreate` there is no old spot to return.
void MetaCustomer::MoveWaitingPos(bool _isCreate) {
    MetaCustomerManager* m = Manager();
    if (!m) return;
    waitingTimeCount = 0;
    if (MetaCustomerAnimation* anim = customerAnimation.Get()) anim->WalkAndRun();
    DropGoods();
    SetState(WAITING);
    const int old = waitingPosNo;
    int spot = -1;
    eng::Transform* target = m->GetRandomEmptyWaitingPosAnchor(&spot);
    // The old spot stays in waitingPosNo and is not handed back. The state is already WAITING, so
    // Update times another stay and tries again.
    if (!target) {
        // Nowhere to go: stay put until a spot frees up.
        eng::Log::Warning("待つ場所がない");
        if (MetaCustomerAnimation* anim = customerAnimation.Get()) anim->Idle();
        return;
    }
    waitingPosNo = spot;
    if (!_isCreate && GetPrevState() != BUYING_GOODS && old >= 0) m->AddEmptyWaitingPosAnchor(old);
    const bool sit = m->IsSitPos(spot);
    const eng::Ref<eng::Transform> seat = target;
    const eng::Ref<MetaCustomer> self = this;
    WalkTo(target, MetaRandom::Range(0.7f, 1.0f), kStrollSpeed, [self, sit, seat] {
        MetaCustomer* c = self.Get();
        if (!c) return;
        MetaCustomerAnimation* anim = c->customerAnimation.Get();
        if (sit && seat) {
            // The walk ends facing the way it went; a seated customer has to face the way the seat
            // does.
            c->Rotate(c->transform()->Position() + 0.1f * seat->Forward(), 1.0f);
            if (anim) anim->Sit();
        } else if (anim) {
            anim->Idle();
        }
        // The stay is drawn on arrival, not at the start, so the walk does not use it up.
        c->SetRandomWaitingTime(sit);
    });
}

// Also serves to move up in the line. Only the first call comes from WAITING and frees the waiting
// spot; later ones come from CHECKING_CAR_WASH, so the spot cannot be returned twice.
void MetaCustomer::MoveCarWashRegister(int _no) {
    MetaCustomerManager* m = Manager();
    if (!m) return;
    lineNo_ = _no;
    if (MetaCustomerAnimation* anim = customerAnimation.Get()) anim->WalkAndRun();
    DropGoods();
    SetState(CHECKING_CAR_WASH);
    if (GetPrevState() == WAITING && waitingPosNo >= 0) {
        m->AddEmptyWaitingPosAnchor(waitingPosNo);
        waitingPosNo = -1;
    }
    const eng::Ref<MetaCustomer> self = this;
    WalkTo(m->CarWashRegisterAnchor(_no), CAR_WASH_REGISTER_WALK, kQueueSpeed, [self] {
        if (MetaCustomer* c = self.Get())
            if (MetaCustomerAnimation* anim = c->customerAnimation.Get()) anim->Idle();
    });
}

void MetaCustomer::Leave(int _laneNo) {
    MetaCustomerManager* m = Manager();
    if (MetaSpeechBubble* b = Bubble()) b->Show(MetaSpeechBubble::CAR_WASH_COMPLETE);
    MetaCustomerAnimation* anim = customerAnimation.Get();
    if (anim) {
        anim->SetMoveSpeed(kLeaveSpeed[std::clamp(_laneNo, 0, 2)]);
        anim->WalkAndRun();
    }
    DropGoods();
    // Old tweens have to go before the turn and the move below start, since both run on this same
    // customer.
    eng::Tween::Kill(gameObject());
    const float y = transform()->LocalEulerAngles().y;
    eng::Tween::LocalRotate(transform(), eng::Vector3(0, y - 90, 0), 0.1f).SetEase(eng::Ease::OutQuad);
    eng::Transform* car = m ? m->LeaveAnchor(_laneNo) : nullptr;
    const eng::Ref<MetaCustomer> self = this;
    auto gone = [self] {
        MetaCustomer* c = self.Get();
        if (!c) return;
        if (MetaSpeechBubble* b = c->Bubble()) b->Hide();
        eng::Destroy(c->gameObject());
    };
    if (!car) {
        gone();
        return;
    }
    // Takes leaveTime whatever the distance, and does not go through WalkTo, so the customer keeps
    // the heading of the quarter turn instead of facing its target.
    eng::Tween::Move(transform(), car->Position(), leaveTime).OnComplete(gone);
}

// Rebuilds the list from scratch. If shelf 0 holds 3 items, shelf 1 is inactive and shelf 2 is
// empty, the list is just 0.
void MetaCustomer::ListShelvesWithGoods() {
    tempGoodsShelfNoList.clear();
    const MetaStageManager* stage = MetaStageManager::Instance();
    if (!stage) return;
    for (int k = 0; k < static_cast<int>(stage->goodsShelfs.size()); ++k) {
        const MetaGoodsShelf* shelf = stage->GoodsShelf(k);
        if (shelf && shelf->gameObject()->activeInHierarchy() && shelf->NumberOfRemaining > 0) tempGoodsShelfNoList.push_back(k);
    }
}

// The list must not be empty, as an index is drawn from it; both callers check that first.
void MetaCustomer::ShopAtRandomListedShelf() {
    waitingTimeCount = 0;
    const int pick = tempGoodsShelfNoList[MetaRandom::Range(0, static_cast<int>(tempGoodsShelfNoList.size()))];
    if (MetaCustomerManager* m = Manager()) m->MoveGoodsShelf(pick);
}

// Car-wash customers just change spots. A goods customer may go shopping instead, and falls back
// to a new spot when no shelf has goods.
void MetaCustomer::EndWaitingStay() {
    eng::Tween::Kill(gameObject());
    MetaCustomerManager* m = Manager();
    if (!isCarWashCustomer_ && m) {
        const MetaTutorialManager* tour = MetaTutorialManager::IsPlaying() ? MetaTutorialManager::Instance() : nullptr;
        // In the tour the step alone decides. Otherwise the draw is 0 to 99, so a takeGoodsPercent
        // of 30 passes for 0 to 29, and the goods line must still have a free place.
        const bool shop =
            tour ? tour->GetState() >= MetaTutorialManager::PAYMENT_GOODS
                 : MetaRandom::Range(0, 100) < m->takeGoodsPercent && m->goodsCustomerList.size() < m->goodsRegisterAnchors.size();
        if (shop) {
            ListShelvesWithGoods();
            if (!tempGoodsShelfNoList.empty()) {
                ShopAtRandomListedShelf();
                return;
            }
        }
    }
    MoveWaitingPos(false);
}

float MetaCustomer::GoodsWalkFactor() const {
    return GOODS_WALK * (MetaTutorialManager::IsStep(MetaTutorialManager::PAYMENT_GOODS) ? TUTORIAL_GOODS_WALK_SHARE : 1.0f);
}

void MetaCustomer::MoveGoodsShelf(int _goodsNo, int _lineNo) {
    MetaCustomerManager* m = Manager();
    if (!m) return;
    eng::Log::Info("商品棚へ移動 商品_" + std::to_string(_goodsNo) + " index: " + std::to_string(_lineNo));
    lineNo_ = _lineNo;
    if (MetaCustomerAnimation* anim = customerAnimation.Get()) anim->WalkAndRun();
    DropGoods();
    SetState(BUYING_GOODS);
    // The -1 below marks the spot as returned, so later moves do not return it again.
    if (waitingPosNo >= 0) m->AddEmptyWaitingPosAnchor(waitingPosNo);
    waitingPosNo = -1;
    const eng::Ref<MetaCustomer> self = this;
    WalkTo(m->GoodsShelfPosAnchor(_goodsNo), GoodsWalkFactor(), kStrollSpeed, [self, _goodsNo] {
        if (MetaCustomer* c = self.Get()) {
            c->TakeGoods(_goodsNo);
            // Reads the place in line at arrival, not the `_lineNo` given when the walk began.
            c->MoveGoodsRegister(c->LineNo());
        }
    });
}

void MetaCustomer::TakeGoods(int _goodsNo) {
    if (isCarryGoods_) {
        eng::Log::Warning("※※※※※ 持ってる");
        return;
    }
    if (MetaCustomerAnimation* anim = customerAnimation.Get()) anim->CarryWalkAndRun();
    const MetaStageManager* stage = MetaStageManager::Instance();
    MetaGoodsShelf* shelf = stage ? stage->GoodsShelf(_goodsNo) : nullptr;
    const int remaining = shelf ? shelf->NumberOfRemaining : 0;
    // With 3 items on the shelf this draws 1 to 3, as the upper bound is exclusive; the inner max
    // keeps the range valid at 0.
    const int n = MetaRandom::Range(1, std::max(remaining, 1) + 1);
    eng::Log::Info("客が商品_" + std::to_string(_goodsNo) + " を " + std::to_string(n) + "個 取った");
    MetaGoods* base = _goodsNo >= 0 && _goodsNo < static_cast<int>(baseGoods.size()) ? baseGoods[_goodsNo].Get() : nullptr;
    for (int i = 0; i < n; ++i) {
        const int slot = static_cast<int>(carryGoodsObjList.size());
        // Items beyond the number of anchors get no model, but each one still counts as taken from
        // the shelf below.
        if (base && slot < static_cast<int>(carryGoodsAnchors.size())) {
            MetaGoods* item = eng::Instantiate(base, carryGoodsAnchors[slot].Get());
            item->gameObject()->SetActive(true);
            item->transform()->SetLocalPosition({0, 0, 0});
            item->transform()->SetLocalRotation({1, 0, 0, 0});
            carryGoodsObjList.emplace_back(item);
        }
        isCarryGoods_ = true;
        if (shelf) shelf->DecreaseGoods();
    }
    if (shelf) shelf->UpdateDisplay();
}

// The state stays BUYING_GOODS, which GoHome later uses to tell a buyer from the others.
void MetaCustomer::MoveGoodsRegister(int _no) {
    MetaCustomerManager* m = Manager();
    if (!m) return;
    eng::Log::Info("商品レジへ移動");
    lineNo_ = _no;
    if (MetaCustomerAnimation* anim = customerAnimation.Get()) anim->CarryWalkAndRun();
    const eng::Ref<MetaCustomer> self = this;
    WalkTo(m->GoodsRegisterAnchor(_no), GoodsWalkFactor(), kStrollSpeed, [self] {
        MetaCustomer* c = self.Get();
        if (!c) return;
        if (MetaCustomerAnimation* anim = c->customerAnimation.Get()) anim->CarryIdle();
        // A customer moving up in the line arrives here again; the flag keeps it to one bubble.
        if (c->isCreateGoodsCustomerSpeechBubble) return;
        c->isCreateGoodsCustomerSpeechBubble = true;
        if (MetaUIManager* ui = MetaUIManager::Instance()) c->goodsCustomerSpeechBubble = ui->CreateGoodsCustomerSpeechBubble();
        if (MetaSpeechBubble* b = c->goodsCustomerSpeechBubble.Get()) b->Show(MetaSpeechBubble::REGISTER);
    });
}

void MetaCustomer::GoHome() {
    MetaCustomerManager* m = Manager();
    waitingTimeCount = 0;
    SetState(GO_HOME);
    MetaCustomerAnimation* anim = customerAnimation.Get();
    if (GetPrevState() == BUYING_GOODS) {
        // Out of the door with what it bought.
        if (anim) anim->CarryWalkAndRun();
        if (MetaSpeechBubble* b = goodsCustomerSpeechBubble.Get()) b->Show(MetaSpeechBubble::CAR_WASH_COMPLETE);
    } else {
        if (anim) anim->WalkAndRun();
        DropGoods();
    }
    // A buyer gave up its spot in MoveGoodsShelf, so only a customer coming straight from WAITING
    // has one to return.
    if (GetPrevState() == WAITING && waitingPosNo >= 0 && m) {
        m->AddEmptyWaitingPosAnchor(waitingPosNo);
        waitingPosNo = -1;
    }
    const eng::Ref<MetaCustomer> self = this;
    auto gone = [self] {
        MetaCustomer* c = self.Get();
        if (!c) return;
        // The replacement is ordered as this one disappears, so each departure brings in a new
        // customer.
        if (MetaCustomerManager* manager = Manager()) manager->CreateCustomer(false);
        if (MetaSpeechBubble* b = c->goodsCustomerSpeechBubble.Get())
            if (MetaUIManager* ui = MetaUIManager::Instance()) ui->DestroyGoodsCustomerSpeechBubble(b);
        // Cleared so that OnDestroy does not ask for the same bubble to be destroyed a second
        // time.
        c->goodsCustomerSpeechBubble.Reset();
        eng::Destroy(c->gameObject());
    };
    if (!m || !m->createPosAnchor) {
        gone();
        return;
    }
    WalkTo(m->createPosAnchor.Get(), GO_HOME_WALK, kStrollSpeed, gone);
}

void MetaCustomer::Update() {
    MetaCustomerManager* m = Manager();
    CarWashManager* lanes = CarWashManager::Instance();
    if (!m || !lanes) return;
    const bool settled = animState_ == IDLE || animState_ == SIT;
    // Time counts only while the customer stands or sits and another spot is free. If the last
    // free spot goes, the count drops to 0 and the stay starts over.
    if (currentState_ == WAITING && settled && !m->waitingEmptySpaceNoList.empty()) {
        waitingTimeCount += eng::Time::DeltaTime();
        if (waitingTimeCount >= waitingTime) EndWaitingStay();
    } else {
        waitingTimeCount = 0;
    }

    // The tutorial's goods payment: every waiting goods customer heads for the
    // goods the player has just put out.
    if (!isCarWashCustomer_ && currentState_ == WAITING && MetaTutorialManager::IsStep(MetaTutorialManager::PAYMENT_GOODS)) {
        ListShelvesWithGoods();
        if (!tempGoodsShelfNoList.empty()) ShopAtRandomListedShelf();
    }

    // A customer can be called to the register while strolling or during a running stay, as long
    // as the line is shorter than the number the lanes allow.
    if (isCarWashCustomer_ && currentState_ == WAITING && (animState_ == WALK_AND_RUN || (settled && waitingTimeCount > 0)) &&
        lanes->CheckCashRegister() && static_cast<int>(m->carWashCustomerList.size()) < lanes->CheckCashNum())
        m->MoveCarWashRegister();

    if (MetaSpeechBubble* b = Bubble()) {
        if (speechBubbleAnchor) bubblePin_.Place(b->transform(), speechBubbleAnchor->Position());
        // In LEAVE the bubble keeps what it shows. Otherwise the first in line gets the register
        // icon once the lanes report the cash point, and everyone else the waiting icon.
        if (currentState_ != LEAVE) {
            const bool front = lineNo_ == 0 && currentState_ == CHECKING_CAR_WASH && lanes->CheckCashRegister();
            const auto type = front ? MetaSpeechBubble::REGISTER : MetaSpeechBubble::CAR_WASH_WAITING;
            // Show is called only on a change or when the bubble is hidden, not on each frame.
            if (b->ShownType() != type || !b->IsShow()) b->Show(type);
        }
    }
    if (MetaSpeechBubble* b = goodsCustomerSpeechBubble.Get())
        if (b->IsShow() && speechBubbleAnchor) goodsBubblePin_.Place(b->transform(), speechBubbleAnchor->Position());
}

}  // namespace game
