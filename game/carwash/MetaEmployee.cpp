/*
 * Turns standing in a station's trigger into finished jobs. OnTriggerStay picks the job from the
 * trigger's tag and steps the action bar while the station is ready; the full bar's callback then
 * presses the button or takes the payment. Each job starts the action animation, whose driver sets
 * state_ to ACTION, and that blocks the next job until the clip's end event sets it back to IDLE.
 * Update repeats the idle animation between jobs and keeps the bar pinned to its anchor.
 */
#include "game/carwash/MetaEmployee.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Transform.h"
#include "game/carwash/ActionBar.h"
#include "game/carwash/CarWashManager.h"
#include "game/carwash/MetaCarWashButton.h"
#include "game/carwash/MetaCustomerManager.h"
#include "game/carwash/MetaEmployeeAnimation.h"
#include "game/carwash/MetaGameScene.h"
#include "game/carwash/MetaRegister.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/carwash/MetaUpgradeManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/save/MetaGameParameters.h"
#include "game/save/MetaGameSaveData.h"

namespace game {

namespace {
// "MetaCarWashButton_2" -> 2; -1 for any other tag.
int ButtonOf(const std::string& tag) {
    static const std::string prefix = "MetaCarWashButton_";
    // Exactly one character may follow the prefix, so "MetaCarWashButton_12" gives -1 and never
    // lane 1. A last character that is no digit falls outside 0 to LANE_MAX - 1 and gives -1 too.
    if (tag.size() != prefix.size() + 1 || tag.compare(0, prefix.size(), prefix) != 0) return -1;
    const int no = tag.back() - '0';
    return no >= 0 && no < CarWashManager::LANE_MAX ? no : -1;
}
}  // namespace

bool MetaEmployee::IsOpenDialog() {
    const CommonUIManager* common = eng::FindObjectOfType<CommonUIManager>();
    return (common && common->IsOpenOptionDialog()) || MetaUpgradeManager::IsOpen();
}

void MetaEmployee::Init() {
    // The driver's Idle() also sets state_ to IDLE, so an employee switched off in the middle of
    // an action can work again.
    if (MetaEmployeeAnimation* anim = charaAnimation.Get()) anim->Idle();
    SetActionBarFill(0);
    actionTimeCount = 0;
    isReadyAction = true;
    jobs_ = 0;
    ShowActionBar(false);
}

// The bar belongs to the interface, not to the employee, so it has to be hidden separately when
// the employee goes off.
void MetaEmployee::OnDisable() { ShowActionBar(false); }

void MetaEmployee::PlayIdleAnimation() {
    if (MetaEmployeeAnimation* anim = charaAnimation.Get()) anim->Idle();
}

void MetaEmployee::PlayActionAnimation() {
    // A running action is left to finish: starting it again would put off the end event that frees
    // the employee.
    if (state_ != IDLE) return;
    if (MetaEmployeeAnimation* anim = charaAnimation.Get()) anim->Action();
}

// The game:: prefix is needed here and in the next wrappers, because the member of the same name
// hides the free function.
void MetaEmployee::ShowActionBar(bool show) { game::ShowActionBar(actionBarRoot.Get(), show); }

bool MetaEmployee::IsActionBarShown() const { return actionBarRoot && actionBarRoot->activeSelf(); }

void MetaEmployee::SetActionBarFill(float fill) { game::SetActionBarFill(actionBarMask.Get(), actionBar.Get(), fill); }

bool MetaEmployee::UpdateActionBar(float _maxTime, const std::function<void()>& _completeCallback) {
    return StepActionBar(actionBarRoot.Get(), actionBarMask.Get(), actionBar.Get(), actionTimeCount, _maxTime, _completeCallback);
}

void MetaEmployee::Update() {
    if (IsOpenDialog()) return;
    // Idle() sets state_ to IDLE, so calling it during ACTION would cut the action short on the
    // next frame and let the bar start again too early.
    if (state_ != ACTION) PlayIdleAnimation();
    if (actionBarRoot && actionBarAnchor)
        actionBarPin_.Place(actionBarRoot->transform(), actionBarAnchor->Position(), camera.Get());
}

// Time gathered in one zone doesn't count in the next: 0.4 s at one trigger still leaves the full
// 0.7 s to wait at another.
void MetaEmployee::OnTriggerEnter(eng::Collider*) { actionTimeCount = 0; }

void MetaEmployee::OnTriggerExit(eng::Collider*) {
    isReadyAction = true;
    ShowActionBar(false);
}

void MetaEmployee::OnTriggerStay(eng::Collider* other) {
    // An open dialog only pauses the wait: actionTimeCount keeps its value and goes on from there.
    if (!other || !isReadyAction || IsOpenDialog() || state_ != IDLE) return;
    const std::string& tag = other->gameObject()->tag();
    if (const int no = ButtonOf(tag); no >= 0) {
        const CarWashManager* lanes = CarWashManager::Instance();
        // The bar advances only in steps where the washer is ready. The lambda copies the lane
        // number, so the press goes to the lane checked here.
        if (lanes && lanes->CheckSwitchOn(no)) UpdateActionBar(ACTION_TIME, [this, no] { PressWasherButton(no); });
        return;
    }
    if (tag == "MetaCarWashRegister") {
        const CarWashManager* lanes = CarWashManager::Instance();
        const MetaCustomerManager* customers = MetaCustomerManager::Instance();
        if (lanes && lanes->carWaitTime > CASH_WAIT_TIME && customers && customers->IsReadyCarWashPayment())
            UpdateActionBar(ACTION_TIME, [this] { CarWashPayment(); });
        return;
    }
    if (tag == "MetaGoodsRegister") {
        const MetaCustomerManager* customers = MetaCustomerManager::Instance();
        if (customers && customers->IsReadyGoodsPayment()) UpdateActionBar(ACTION_TIME, [this] { GoodsPayment(); });
    }
}

void MetaEmployee::PressWasherButton(int no) {
    eng::Log::Info("ボタン_" + std::to_string(no) + " 押した");
    // The switch comes before the effects, so the press counts even when the stage or its button
    // is absent.
    if (CarWashManager* lanes = CarWashManager::Instance()) lanes->SwitchOn(no);
    if (MetaEmployeeAnimation* anim = charaAnimation.Get()) anim->Action();
    MetaStageManager* stage = MetaStageManager::Instance();
    if (MetaCarWashButton* button = stage ? stage->WasherButton(no) : nullptr) button->PlayPushEffect();
    jobs_++;
}

void MetaEmployee::CarWashPayment() {
    CarWashManager* lanes = CarWashManager::Instance();
    MetaCustomerManager* customers = MetaCustomerManager::Instance();
    // Checked before anything starts, so without either manager there is no animation, no money
    // and no job counted.
    if (!lanes || !customers) return;
    // The wash paid and one customer fewer today are one event, as at the player's till.
    eng::Prefs::Transaction payment;
    if (MetaEmployeeAnimation* anim = charaAnimation.Get()) anim->Action();
    MetaRegister::TakeCarWashPayment(*lanes, *customers);
    jobs_++;
    MetaStageManager* stage = MetaStageManager::Instance();
    if (MetaRegister* reg = stage ? stage->carWashRegister.Get() : nullptr) reg->PlayBilEffect();
    // Has to follow the payment, which takes one customer off today's count: going from 1 to 0
    // starts the confetti.
    if (MetaGameSaveData::GetNumberOfRemainingCustomers() <= 0)
        if (MetaUIManager* ui = MetaUIManager::Instance()) ui->PlayConfettiEffect();
}

void MetaEmployee::GoodsPayment() {
    MetaCustomerManager* customers = MetaCustomerManager::Instance();
    if (!customers) return;
    eng::Prefs::Transaction payment;
    if (MetaEmployeeAnimation* anim = charaAnimation.Get()) anim->Action();
    // Read before PaymentGoods ends the sale; the same sum is then added and logged.
    const int price = customers->GetPaymentGoodsPrice();
    if (MetaGameScene* scene = MetaGameScene::Instance()) scene->AddMetaPoint(price);
    eng::Log::Info("[会計]　商品代：" + std::to_string(price));
    customers->PaymentGoods();
    jobs_++;
    MetaStageManager* stage = MetaStageManager::Instance();
    if (MetaRegister* reg = stage ? stage->goodsRegister.Get() : nullptr) reg->PlayBilEffect();
}

}  // namespace game
