/*
 * Moves the player's character by the joystick and carries out the work of the zone it stands in.
 * Update chooses the animation and FixedUpdate moves the body in the walking states; OnTriggerStay
 * passes a zone's tag to Zone, which checks the conditions and fills the action bar, whose
 * callback does the work. The callbacks reach the lanes, customers, stage and tour through their
 * singletons. isReadyAction gates all zones: one-time actions clear it and leaving a trigger sets
 * it again. isCarryGoods_ follows whether carryGoodsObjList holds goods and selects the carrying
 * animations.
 */
#include "game/carwash/MetaCharacter.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/carwash/ActionBar.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/MetaCarWashButton.h"
#include "game/carwash/MetaCharacterAnimation.h"
#include "game/carwash/MetaCustomerManager.h"
#include "game/carwash/MetaGameScene.h"
#include "game/carwash/MetaGoods.h"
#include "game/carwash/MetaGoodsShelf.h"
#include "game/carwash/MetaGoodsStock.h"
#include "game/carwash/MetaRegister.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaTutorialManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/carwash/MetaUpgradeManager.h"
#include "game/core/PinchinPinchOut.h"
#include "game/flow/CommonUIManager.h"
#include "game/save/MetaGameParameters.h"
#include "game/save/MetaGameSaveData.h"
#include "game/util/CalcManager.h"

namespace game {

namespace {

const eng::Vector3 kUp{0, 1, 0};

// "MetaGoodsStock_2" -> 2; -1 unless `tag` is `prefix` followed by one digit below `count`.
int Numbered(const std::string& tag, std::string_view prefix, int count) {
    // Exactly one character may follow the prefix, so "MetaGoodsStock_12" gives -1. A character
    // that is not a digit falls outside the range tested below.
    if (tag.size() != prefix.size() + 1 || tag.compare(0, prefix.size(), prefix) != 0) return -1;
    const int no = tag.back() - '0';
    return no >= 0 && no < count ? no : -1;
}

}  // namespace

eng::Vector2 MetaCharacter::JoystickDirection() const {
    // A hidden joystick reads as no movement, which Update relies on when it switches the stick
    // off.
    const eng::FloatingJoystick* j = joystick.Get();
    return j && j->isActiveAndEnabled() ? j->Direction() : eng::Vector2(0, 0);
}

bool MetaCharacter::IsOpenDialog() {
    const CommonUIManager* common = eng::FindObjectOfType<CommonUIManager>();
    return (common && common->IsOpenOptionDialog()) || MetaUpgradeManager::IsOpen();
}

bool MetaCharacter::IsPinching() {
    const PinchinPinchOut* pinch = eng::FindObjectOfType<PinchinPinchOut>();
    return pinch && pinch->CheckPichInOut();
}

// These goods are the patterns that TakeGoods copies; they stay hidden and each copy is switched
// on by itself.
void MetaCharacter::Awake() {
    for (auto& goods : baseGoods)
        if (goods) goods->gameObject()->SetActive(false);
}

void MetaCharacter::OnEnable() {
    SingletonCustom::OnEnable();
    transform()->SetLocalPosition({0, 0, 0});
    if (eng::Rigidbody* body = rigidbody.Get()) body->SetVelocity({0, 0, 0});
    if (MetaStageManager* stage = MetaStageManager::Instance()) stage->MoveCamera(1);
    // Idle is called directly because isCarryGoods_ may still be set from the last visit, and
    // PlayIdleAnimation would then choose the carrying pose.
    if (MetaCharacterAnimation* anim = charaAnimation.Get()) anim->Idle();
    // Goods taken home are gone: the character comes back empty-handed.
    DestroyCarriedGoods();
    SetActionBarFill(0);
    actionTimeCount = 0;
    isReadyAction = true;
    payments_ = goodsPayments_ = 0;
    ShowActionBar(false);
    ShowTutorialArrow(false);
}

void MetaCharacter::PlayIdleAnimation() {
    MetaCharacterAnimation* anim = charaAnimation.Get();
    if (!anim) return;
    if (isCarryGoods_)
        anim->CarryIdle();
    else
        anim->Idle();
}

void MetaCharacter::PlayWalkAndRunAnimation() {
    MetaCharacterAnimation* anim = charaAnimation.Get();
    if (!anim || IsPinching()) return;
    if (isCarryGoods_)
        anim->CarryWalkAndRun();
    else
        anim->WalkAndRun();
}

void MetaCharacter::PlayActionAnimation() {
    // Works only from the two empty-handed states, so an action already running is not started
    // again and goods in the arms rule it out.
    if (state_ != IDLE && state_ != WALK_AND_RUN) return;
    if (MetaCharacterAnimation* anim = charaAnimation.Get()) anim->Action();
}

// Plays the current motion again in the form that fits the arms, for use after goods were taken or
// put down. A running action is left alone.
void MetaCharacter::SwtichCarryGoodsAnimation() {
    switch (state_) {
        case IDLE:
        case CARRY_IDLE: PlayIdleAnimation(); break;
        case WALK_AND_RUN:
        case CARRY_WALK_AND_RUN: PlayWalkAndRunAnimation(); break;
        case ACTION: break;
    }
}

void MetaCharacter::LookTarget(const eng::Transform* _target, float _time) {
    if (!_target) return;
    eng::Vector3 forward = transform()->Forward();
    eng::Vector3 toward = _target->Position() - transform()->Position();
    // Only the turn about the vertical axis counts, so a target higher or lower does not tilt the
    // character.
    forward.y = toward.y = 0;
    const float a = CalcManager::SignedAngle(forward, toward, kUp);
    const float y = transform()->LocalEulerAngles().y;
    // The angle is relative to the present heading and is added to the present yaw: at yaw 30 with
    // the target 90 degrees round, the turn ends at 120.
    eng::Tween::LocalRotate(transform(), eng::Vector3(0, y + a, 0), _time).SetEase(eng::Ease::OutQuad);
}

// The game:: prefix is needed to reach the free function; the bare name would find this method
// instead.
void MetaCharacter::ShowActionBar(bool show) { game::ShowActionBar(actionBarRoot.Get(), show); }

bool MetaCharacter::IsActionBarShown() const { return actionBarRoot && actionBarRoot->activeSelf(); }

void MetaCharacter::SetActionBarFill(float fill) { game::SetActionBarFill(actionBarMask.Get(), actionBar.Get(), fill); }

bool MetaCharacter::UpdateActionBar(float _maxTime, const std::function<void()>& _completeCallback) {
    return StepActionBar(actionBarRoot.Get(), actionBarMask.Get(), actionBar.Get(), actionTimeCount, _maxTime, _completeCallback);
}

void MetaCharacter::Update() {
    eng::GameObject* stick = joystick ? joystick->gameObject() : nullptr;
    const MetaUIManager* ui = MetaUIManager::Instance();
    const bool dimmed = ui && ui->tutorialFadeObj && ui->tutorialFadeObj->activeSelf();
    if (IsOpenDialog() || dimmed) {
        // Hiding the stick also covers the dimmed screen, which FixedUpdate does not check: the
        // direction then reads as zero and the body stays still.
        if (stick) stick->SetActive(false);
        if (eng::Rigidbody* body = rigidbody.Get()) body->SetVelocity({0, 0, 0});
        return;
    }
    if (stick) stick->SetActive(true);
    // An action keeps its animation until the state changes, even when the stick is moved.
    if (state_ != ACTION) {
        if (glm::length(JoystickDirection()) > 0.1f)
            PlayWalkAndRunAnimation();
        else
            PlayIdleAnimation();
    }
    if (actionBarRoot && actionBarAnchor) actionBarPin_.Place(actionBarRoot->transform(), actionBarAnchor->Position());
    UpdateTutorialArrow();
}

bool MetaCharacter::IsShowTutorialArrow() const { return tutorialArrow && tutorialArrow->gameObject()->activeSelf(); }

void MetaCharacter::ShowTutorialArrow(bool show) {
    eng::Transform* arrow = tutorialArrow.Get();
    // UpdateTutorialArrow calls this every frame, so an unchanged state must return here or the
    // bobbing would start over each time.
    if (!arrow || IsShowTutorialArrow() == show) return;
    arrow->gameObject()->SetActive(show);
    eng::Transform* bob = arrow->ChildCount() > 0 ? arrow->GetChild(0) : nullptr;
    if (!bob) return;
    // The old endless tween is ended before hiding or starting again, so two of them never move
    // the same object.
    eng::Tween::Kill(bob->gameObject());
    if (!show) return;
    eng::Vector3 p = bob->LocalPosition();
    // Starting from the fixed lower value keeps the range the same each time, wherever the last
    // tween was cut off.
    p.z = TUTORIAL_ARROW_BOB_FROM;
    bob->SetLocalPosition(p);
    eng::Tween::LocalMoveZ(bob, TUTORIAL_ARROW_BOB_TO, TUTORIAL_ARROW_BOB_TIME)
        .SetEase(eng::Ease::InOutQuad)
        .SetLoops(-1, eng::LoopType::PingPong);
}

void MetaCharacter::UpdateTutorialArrow() {
    eng::Transform* arrow = tutorialArrow.Get();
    if (!arrow) return;
    const MetaTutorialManager* tour = MetaTutorialManager::IsPlaying() ? MetaTutorialManager::Instance() : nullptr;
    // Without a running tour or a target for its step the distance below is not considered and the
    // arrow is hidden.
    const eng::Transform* target = tour ? MetaTutorialManager::StepTarget(tour->GetState()) : nullptr;
    eng::Vector3 toward = target ? target->Position() - transform()->Position() : eng::Vector3(0, 0, 0);
    toward.y = 0;
    if (!target || glm::length(toward) < TUTORIAL_ARROW_NEAR) {
        ShowTutorialArrow(false);
        return;
    }
    ShowTutorialArrow(true);
    eng::Vector3 forward = transform()->Forward();
    forward.y = 0;
    // The angle is taken from the character's own heading, so as a local rotation it is right only
    // while the arrow's parent faces the same way as the character.
    arrow->SetLocalEulerAngles({0, CalcManager::SignedAngle(forward, toward, kUp), 0});
}

void MetaCharacter::FixedUpdate() {
    // The body needs no stopping here, as Update sets its velocity to zero while a dialog is open.
    if (IsOpenDialog()) return;
    eng::Rigidbody* body = rigidbody.Get();
    if (!body) return;
    if ((state_ != WALK_AND_RUN && state_ != CARRY_WALK_AND_RUN) || IsPinching()) {
        body->SetVelocity({0, 0, 0});
        return;
    }
    const eng::Vector2 stick = JoystickDirection();
    // The same turn is applied to the velocity and to the heading, so the character faces the way
    // it moves. The speed grows with how far the stick is pushed.
    const eng::Quaternion turn = eng::AngleAxis(MOVE_TURN_DEGREES, kUp);
    body->SetVelocity(turn * eng::Vector3(stick.x * moveSpeed, 0, stick.y * moveSpeed));
    const eng::Vector3 heading = turn * eng::Vector3(stick.x, 0, stick.y);
    // A zero vector has no direction to look along, so the last rotation is kept. Each step covers
    // 0.4 of the remaining turn: 90 degrees off becomes 54, then 32.4.
    if (glm::length(heading) > 1e-6f)
        transform()->SetRotation(eng::Slerp(transform()->Rotation(), eng::LookRotation(heading, kUp), 0.4f));
}

// Time gathered in one zone must not count towards the action of the next.
void MetaCharacter::OnTriggerEnter(eng::Collider*) { actionTimeCount = 0; }

void MetaCharacter::OnTriggerExit(eng::Collider*) {
    // Arms the zones again after a one-time action; until the character leaves a trigger,
    // OnTriggerStay ignores them all.
    isReadyAction = true;
    ShowActionBar(false);
}

void MetaCharacter::OnTriggerStay(eng::Collider* other) {
    if (!other || !isReadyAction || IsOpenDialog()) return;
    Zone(other->gameObject()->tag(), other->transform());
}

// Each branch returns before UpdateActionBar when its conditions fail, so the bar advances only
// while the action is allowed. The tag alone decides; the transform is not used.
void MetaCharacter::Zone(const std::string& tag, eng::Transform*) {
    const bool idle = state_ == IDLE;
    const bool standing = state_ == IDLE || state_ == CARRY_IDLE;
    if (const int no = Numbered(tag, "MetaCarWashButton_", 3); no >= 0) {
        const CarWashManager* m = CarWashManager::Instance();
        // From employment level no + 1 an employee presses this button.
        if (isCarryGoods_ || !idle || MetaGameSaveData::GetEmploymentLevel() > no || !m || !m->CheckSwitchOn(no)) return;
        UpdateActionBar(BUTTON_ACTION_TIME, [this, no] { PressWasherButton(no); });
        return;
    }
    if (tag == "MetaCarWashRegister") {
        // Both sides must be ready: the car has waited long enough at the cash point and the
        // customer can pay.
        const CarWashManager* m = CarWashManager::Instance();
        const MetaCustomerManager* customers = MetaCustomerManager::Instance();
        // From employment level 4 a cashier takes the payments.
        if (isCarryGoods_ || !idle || MetaGameSaveData::GetEmploymentLevel() > 3 || !m || m->carWaitTime <= CASH_WAIT_TIME ||
            !customers || !customers->IsReadyCarWashPayment())
            return;
        UpdateActionBar(REGISTER_ACTION_TIME, [this] { CarWashPayment(); });
        return;
    }
    if (tag == "MetaGoodsRegister") {
        const MetaCustomerManager* customers = MetaCustomerManager::Instance();
        // Unlike the wash register and the washer buttons, this one does not depend on the
        // employment level.
        if (isCarryGoods_ || !idle || !customers || !customers->IsReadyGoodsPayment()) return;
        UpdateActionBar(REGISTER_ACTION_TIME, [this] { GoodsPayment(); });
        return;
    }
    if (const int no = Numbered(tag, "MetaGoodsStock_", MetaGoods::GOODS_KIND_NUM); no >= 0) {
        // Standing at a stock the arms show what they hold, bar or no bar.
        if (standing) SwtichCarryGoodsAnimation();
        // During the tour goods 0 stay locked until the wash payment step is past. Testing
        // IsPlaying first means Instance is used only while a tour runs.
        const bool tourAllows = no != 0 || !MetaTutorialManager::IsPlaying() ||
                                MetaTutorialManager::Instance()->GetState() > MetaTutorialManager::PAYMENT_CAR_WASH;
        if (!standing || CarryCount() >= MAX_CARRY_GOODS_NUM || !tourAllows) return;
        // isReadyAction stays set, so a character that keeps standing here takes one item after
        // another until its arms are full.
        UpdateActionBar(GOODS_ACTION_TIME, [this, no] { TakeFromStock(no); });
        return;
    }
    if (const int no = Numbered(tag, "MetaGoodsShelf_", MetaGoods::GOODS_KIND_NUM); no >= 0) {
        // There is no test for standing still, so the bar also fills while the character walks
        // through the zone.
        if (!isCarryGoods_ || !IsCarrySpecificGoods(no)) return;
        UpdateActionBar(GOODS_ACTION_TIME, [this, no] { PutOnShelf(no); });
        return;
    }
    if (tag == "MetaTrashCan") {
        if (!isCarryGoods_ || state_ != CARRY_IDLE) return;
        UpdateActionBar(TRASH_ACTION_TIME, [this] { ThrowAway(); });
        return;
    }
    if (tag == "MetaUpgrade") {
        MetaUpgradeManager* dialog = MetaUpgradeManager::Instance();
        // The tour opens the dialog only once it asks for the upgrade.
        const bool tourAllows = !MetaTutorialManager::IsPlaying() ||
                                MetaTutorialManager::Instance()->GetState() >= MetaTutorialManager::UPGRADE;
        if (!standing || isCarryGoods_ || !dialog || dialog->IsOpenDialog() || !tourAllows) return;
        UpdateActionBar(UPGRADE_ACTION_TIME, [this, dialog] {
            eng::Log::Info("アップグレード");
            dialog->Show();
            // Without this the dialog would open again after closing, as the character still
            // stands in the zone.
            isReadyAction = false;
        });
        return;
    }
    // The number only proves that this is a shelf zone. What is charged depends on how many
    // shelves are already bought: with one bought, the price is prices[1].
    if (Numbered(tag, "MetaUpgradeGoodsShelf_", MetaGoods::GOODS_KIND_NUM) >= 0) {
        const int bought = MetaGameSaveData::GetNumberOfGoodsShelfs();
        const auto& prices = MetaGameParameters::GOODS_SHELF_PRICE;
        // The size test has to come before prices[bought], which would read past the end once
        // every shelf is sold.
        if (!standing || bought >= static_cast<int>(prices.size()) || MetaGameSaveData::GetHaveMetaPoint() < prices[bought]) return;
        UpdateActionBar(BUY_SHELF_ACTION_TIME, [this] {
            if (MetaStageManager* stage = MetaStageManager::Instance()) stage->UpgradeGooodsShelf();
            // One stay in the zone buys one shelf at most, even if the points would pay for more.
            isReadyAction = false;
        });
    }
}

void MetaCharacter::CarWashPayment() {
    CarWashManager* lanes = CarWashManager::Instance();
    MetaCustomerManager* customers = MetaCustomerManager::Instance();
    if (!lanes || !customers) return;
    // The wash paid, the customer sent to the car and one customer fewer today
    // (and the tour's step it moves on) are one event: saved together or not at all.
    eng::Prefs::Transaction payment;
    if (MetaCharacterAnimation* anim = charaAnimation.Get()) anim->Action();
    MetaRegister::TakeCarWashPayment(*lanes, *customers);
    payments_++;
    MetaStageManager* stage = MetaStageManager::Instance();
    if (MetaRegister* reg = stage ? stage->carWashRegister.Get() : nullptr) {
        LookTarget(reg->transform(), LOOK_TIME);
        reg->PlayBilEffect();
    }
    if (MetaTutorialManager* tour = MetaTutorialManager::IsPlaying() ? MetaTutorialManager::Instance() : nullptr)
        tour->Advance(MetaTutorialManager::PAYMENT_CAR_WASH);
    // Read after the payment above, so the last customer of the day is already taken off the
    // count.
    if (MetaGameSaveData::GetNumberOfRemainingCustomers() <= 0) {
        if (MetaUIManager* ui = MetaUIManager::Instance()) ui->PlayConfettiEffect();
        // A second of confetti, then the tour sends the player back to the main game.
        if (MetaTutorialManager::IsStep(MetaTutorialManager::WAITING_CLEAR)) {
            // This runs after the method has returned and the transaction object is gone, so the
            // step it advances is not part of the payment's transaction.
            Invoke(
                [] {
                    MetaTutorialManager* tour = MetaTutorialManager::Instance();
                    // The singletons are fetched again because a second has passed. The screen is
                    // dimmed only if the tour really moved on, and the dimming then holds the
                    // character still through Update.
                    if (tour && tour->Advance(MetaTutorialManager::WAITING_CLEAR))
                        if (MetaUIManager* ui = MetaUIManager::Instance())
                            if (ui->tutorialFadeObj) ui->tutorialFadeObj->SetActive(true);
                },
                1.0f);
        }
    }
}

void MetaCharacter::GoodsPayment() {
    MetaCustomerManager* customers = MetaCustomerManager::Instance();
    if (!customers) return;
    // Lives until the method returns, so the points, the customer's payment and the tour's step
    // fall into one transaction.
    eng::Prefs::Transaction payment;
    if (MetaCharacterAnimation* anim = charaAnimation.Get()) anim->Action();
    // The price is asked for before PaymentGoods runs, so the points added belong to the payment
    // being settled.
    const int price = customers->GetPaymentGoodsPrice();
    if (MetaGameScene* scene = MetaGameScene::Instance()) scene->AddMetaPoint(price);
    eng::Log::Info("[会計]　商品代：" + std::to_string(price));
    customers->PaymentGoods();
    goodsPayments_++;
    MetaStageManager* stage = MetaStageManager::Instance();
    if (MetaRegister* reg = stage ? stage->goodsRegister.Get() : nullptr) {
        LookTarget(reg->transform(), LOOK_TIME);
        reg->PlayBilEffect();
    }
    if (MetaTutorialManager* tour = MetaTutorialManager::IsPlaying() ? MetaTutorialManager::Instance() : nullptr)
        tour->Advance(MetaTutorialManager::PAYMENT_GOODS);
}

void MetaCharacter::PressWasherButton(int no) {
    eng::Log::Info("ボタン_" + std::to_string(no) + " 押した");
    // The washer checks its own readiness again and ignores the press if the button is no longer
    // ready.
    if (CarWashManager* m = CarWashManager::Instance()) m->SwitchOn(no);
    if (MetaCharacterAnimation* anim = charaAnimation.Get()) anim->Action();
    MetaStageManager* stage = MetaStageManager::Instance();
    if (MetaCarWashButton* button = stage ? stage->WasherButton(no) : nullptr) {
        LookTarget(button->transform(), LOOK_TIME);
        button->PlayPushEffect();
    }
    if (MetaTutorialManager* tour = MetaTutorialManager::IsPlaying() ? MetaTutorialManager::Instance() : nullptr)
        tour->Advance(static_cast<MetaTutorialManager::StateType>(MetaTutorialManager::CAR_WASH_BUTTON_0 + no));
}

void MetaCharacter::TakeFromStock(int no) {
    TakeGoods(no);
    MetaStageManager* stage = MetaStageManager::Instance();
    if (MetaGoodsStock* stock = stage ? stage->GoodsStock(no) : nullptr) LookTarget(stock->transform(), LOOK_TIME);
    // The tour follows goods 0 only; taking another kind does not move it on.
    if (no == 0)
        if (MetaTutorialManager* tour = MetaTutorialManager::IsPlaying() ? MetaTutorialManager::Instance() : nullptr)
            tour->Advance(MetaTutorialManager::TAKE_GOODS);
}

void MetaCharacter::PutOnShelf(int no) {
    ReplenishGoods(no);
    // Comes after ReplenishGoods, which clears isCarryGoods_ once the arms are empty; called
    // earlier it would still choose the carrying pose.
    SwtichCarryGoodsAnimation();
    MetaStageManager* stage = MetaStageManager::Instance();
    if (MetaGoodsShelf* shelf = stage ? stage->GoodsShelf(no) : nullptr) LookTarget(shelf->transform(), LOOK_TIME);
    if (no == 0)
        if (MetaTutorialManager* tour = MetaTutorialManager::IsPlaying() ? MetaTutorialManager::Instance() : nullptr)
            tour->Advance(MetaTutorialManager::REPLENISH_GOODS);
    isReadyAction = false;
}

void MetaCharacter::ThrowAway() {
    eng::Log::Info("ゴミ箱に捨てた");
    DestroyCarriedGoods();
    if (MetaCharacterAnimation* anim = charaAnimation.Get()) anim->Idle();
    isReadyAction = false;
}

// List and flag are cleared together, because the zones test the flag and the carrying limit uses
// the list.
void MetaCharacter::DestroyCarriedGoods() {
    for (auto& goods : carryGoodsObjList)
        if (goods) eng::Destroy(goods->gameObject());
    carryGoodsObjList.clear();
    isCarryGoods_ = false;
}

bool MetaCharacter::IsCarrySpecificGoods(int _goodsNo) const {
    for (const auto& goods : carryGoodsObjList)
        if (goods && goods->goodsNo == _goodsNo) return true;
    return false;
}

void MetaCharacter::TakeGoods(int _no) {
    if (IsOpenDialog() || CarryCount() >= MAX_CARRY_GOODS_NUM) return;
    if (_no < 0 || _no >= static_cast<int>(baseGoods.size()) || !baseGoods[_no]) return;
    // The number of goods held is also the index of the next free anchor: with two in the arms,
    // the new one goes to anchor 2.
    const int slot = CarryCount();
    if (slot >= static_cast<int>(carryGoodsAnchors.size())) return;
    eng::Log::Info("商品_" + std::to_string(_no) + " を取った");
    MetaGoods* item = eng::Instantiate(baseGoods[_no].Get(), carryGoodsAnchors[slot].Get());
    // The copy is made from a pattern that Awake has hidden, so it has to be switched on.
    item->gameObject()->SetActive(true);
    item->transform()->SetLocalPosition({0, 0, 0});
    item->transform()->SetLocalRotation({1, 0, 0, 0});
    carryGoodsObjList.emplace_back(item);
    isCarryGoods_ = true;
}

void MetaCharacter::ReplenishGoods(int _goodsNo) {
    if (IsOpenDialog() || carryGoodsObjList.empty()) return;
    MetaStageManager* stage = MetaStageManager::Instance();
    MetaGoodsShelf* shelf = stage ? stage->GoodsShelf(_goodsNo) : nullptr;
    // All goods of the kind leave in one call. Going from the top down keeps the lower indices
    // valid: goods 0, 1, 0 put on shelf 0 lose the third item, then the first, and item 1 moves
    // from anchor 1 to anchor 0 while the shelf gains two.
    for (int i = CarryCount() - 1; i >= 0; --i) {
        MetaGoods* item = carryGoodsObjList[i].Get();
        if (item && item->goodsNo != _goodsNo) continue;
        eng::Log::Info("商品_" + std::to_string(_goodsNo) + " を補充");
        if (item) eng::Destroy(item->gameObject());
        carryGoodsObjList.erase(carryGoodsObjList.begin() + i);
        // What stays in the arms drops down the stack.
        for (int k = 0; k < CarryCount(); ++k)
            if (MetaGoods* rest = carryGoodsObjList[k].Get(); rest && k < static_cast<int>(carryGoodsAnchors.size())) {
                rest->transform()->SetParent(carryGoodsAnchors[k].Get(), false);
                rest->transform()->SetLocalPosition({0, 0, 0});
            }
        if (shelf) shelf->AddGoods();
    }
    // Goods of other kinds may remain, so the flag falls only when the list is empty.
    if (carryGoodsObjList.empty()) isCarryGoods_ = false;
}

}  // namespace game
