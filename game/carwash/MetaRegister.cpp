#include "game/carwash/MetaRegister.h"

#include "game/carwash/CarWashManager.h"
#include "game/carwash/MetaCustomerManager.h"
#include "game/carwash/MetaUIManager.h"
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
    if (type != CAR_WASH) return;
    MetaUIManager* ui = MetaUIManager::Instance();
    const CarWashManager* lanes = CarWashManager::Instance();
    const MetaCustomerManager* customers = MetaCustomerManager::Instance();
    if (!ui || !lanes || !customers) return;
    const eng::Vector3 at = (signAnchor ? signAnchor.Get() : transform())->Position();
    if (MetaGameSaveData::GetEmploymentLevel() < kCashierLevel && lanes->CheckCashRegister() &&
        customers->IsReadyCarWashPayment())
        ui->ShowSign(MetaUIManager::SIGN_CAR_WASH_REGISTER, at);
    else
        ui->HideSign(MetaUIManager::SIGN_CAR_WASH_REGISTER);
    // Shown afresh, the sign tells that no car is left today.
    if (MetaGameSaveData::GetNumberOfRemainingCustomers() <= 0) ui->ShowSign(MetaUIManager::SIGN_CAR_WASH_REGISTER, at);
}

}  // namespace game
