#include "game/carwash/MetaCarWashButton.h"

#include "game/carwash/CarWashManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/save/MetaGameSaveData.h"

namespace game {

void MetaCarWashButton::Update() {
    MetaUIManager* ui = MetaUIManager::Instance();
    const CarWashManager* m = CarWashManager::Instance();
    if (!ui || !m) return;
    const auto sign = static_cast<MetaUIManager::SignType>(MetaUIManager::SIGN_CAR_WASH_BUTTON_0 + no);
    const bool employee = MetaGameSaveData::GetEmploymentLevel() >= no + 1;
    if (!employee && m->CheckSwitchOn(no)) {
        const eng::Transform* at = signAnchor ? signAnchor.Get() : transform();
        ui->ShowSign(sign, at->Position());
    } else {
        ui->HideSign(sign);
    }
}

void MetaCarWashButton::PlayPushEffect() {
    if (eng::ParticleSystem* e = pushEffect.Get()) e->Play();
}

}  // namespace game
