/*
 * Decides each frame whether a register calls the player, and books a car-wash payment. Update
 * reads the lanes, the customers and the employment level, then shows or hides the sign and,
 * during WAITING_CLEAR, the arrow. TakeCarWashPayment is static and needs no register object, so
 * an employee can use it as well.
 */
#include "game/carwash/MetaRegister.h"

#include <cstdio>

#include "engine/core/Log.h"

#include "game/carwash/CarWashManager.h"
#include "game/carwash/MetaCustomerManager.h"
#include "game/carwash/MetaTutorialManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/carwash/MetaGameScene.h"
#include "game/save/MetaGameParameters.h"
#include "game/save/MetaGameSaveData.h"

namespace game {

namespace {
// From this employment level a cashier takes the car-wash payments.
constexpr int kCashierLevel = 4;
}  // namespace

void MetaRegister::PlayBilEffect() {
    if (eng::ParticleSystem* e = bilEffect.Get()) e->Play();
}

void MetaRegister::Update() {
    MetaUIManager* ui = MetaUIManager::Instance();
    const CarWashManager* lanes = CarWashManager::Instance();
    const MetaCustomerManager* customers = MetaCustomerManager::Instance();
    if (!ui || !lanes || !customers) return;
    // Without an anchor, the register's own position is used.
    const eng::Vector3 at = (signAnchor ? signAnchor.Get() : transform())->Position();
    const eng::Vector3 arrowAt = (arrowAnchor ? arrowAnchor.Get() : transform())->Position();
    // While the player serves the first day alone, a register that calls also
    // points itself out.
    const bool guide = MetaTutorialManager::IsStep(MetaTutorialManager::WAITING_CLEAR);
    if (type == GOODS) {
        if (customers->IsReadyGoodsPayment()) {
            ui->ShowSign(MetaUIManager::SIGN_GOODS_REGISTER, at);
            if (guide) ui->ShowArrow(MetaUIManager::ARROW_GOODS_REGISTER, arrowAt, false);
        } else {
            ui->HideSign(MetaUIManager::SIGN_GOODS_REGISTER);
            if (guide) ui->HideArrow(MetaUIManager::ARROW_GOODS_REGISTER);
        }
        // A goods register stops here, so it never touches the car-wash sign.
        return;
    }
    // From level 4 the cashier does this job, so the player isn't called for it. kCashierLevel has
    // to stay equal to MetaEmployeeManager::CASHIER_LEVEL, or the sign and the cashier would
    // change over at different levels.
    if (MetaGameSaveData::GetEmploymentLevel() < kCashierLevel && lanes->CheckCashRegister() &&
        customers->IsReadyCarWashPayment()) {
        ui->ShowSign(MetaUIManager::SIGN_CAR_WASH_REGISTER, at);
        if (guide) ui->ShowArrow(MetaUIManager::ARROW_CAR_WASH_REGISTER, arrowAt, false);
    } else {
        ui->HideSign(MetaUIManager::SIGN_CAR_WASH_REGISTER);
        if (guide) ui->HideArrow(MetaUIManager::ARROW_CAR_WASH_REGISTER);
    }
    // Shown afresh, the sign tells that no car is left today.
    if (MetaGameSaveData::GetNumberOfRemainingCustomers() <= 0) ui->ShowSign(MetaUIManager::SIGN_CAR_WASH_REGISTER, at);
}

void MetaRegister::TakeCarWashPayment(CarWashManager& lanes, MetaCustomerManager& customers) {
    // The lane is read first, so the points and the customer's departure concern the same car. No
    // transaction is opened here for the two together: the caller holds one around the call.
    const int lane = lanes.CashRegister();
    const int quality = MetaGameSaveData::GetCarWashQualityLevel();
    if (MetaGameScene* scene = MetaGameScene::Instance()) scene->AddMetaPoint(MetaGameParameters::CarWashPrice(quality));
    char multiplier[16];
    // %g drops trailing zeros, so 1.5 is logged as "x1.5" and 2.0 as "x2". Its longest result,
    // such as -1.23457e+308, fits the 16 characters.
    std::snprintf(multiplier, sizeof multiplier, "%g", MetaGameParameters::CarWashQualityMultiplier(quality));
    eng::Log::Info("[会計]　洗車代：" + std::to_string(MetaGameParameters::DEFAULT_WASH_COMPLETE_PRICE) + "、質：x" + multiplier);
    customers.PaymentCarWash(lane);
}

}  // namespace game
