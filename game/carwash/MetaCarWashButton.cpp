/*
 * Refreshes one washer's sign each frame from the washer's readiness and the saved employment
 * level, and plays the push effect when asked.
 */
#include "game/carwash/MetaCarWashButton.h"

#include "game/carwash/CarWashManager.h"
#include "game/carwash/MetaTutorialManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/save/MetaGameSaveData.h"

namespace game {

void MetaCarWashButton::Update() {
    MetaUIManager* ui = MetaUIManager::Instance();
    const CarWashManager* m = CarWashManager::Instance();
    if (!ui || !m) return;
    // The offset needs the sign and arrow values of the washers to follow one another in the order
    // of no.
    const auto sign = static_cast<MetaUIManager::SignType>(MetaUIManager::SIGN_CAR_WASH_BUTTON_0 + no);
    const auto arrow = static_cast<MetaUIManager::ArrowType>(MetaUIManager::ARROW_CAR_WASH_BUTTON_0 + no);
    const bool guide = MetaTutorialManager::IsStep(MetaTutorialManager::WAITING_CLEAR);
    // Level 1 staffs button 0, level 2 also button 1.
    const bool employee = MetaGameSaveData::GetEmploymentLevel() >= no + 1;
    if (!employee && m->CheckSwitchOn(no)) {
        ui->ShowSign(sign, (signAnchor ? signAnchor.Get() : transform())->Position());
        // Outside the WAITING_CLEAR step the arrow is neither shown nor hidden here.
        if (guide) ui->ShowArrow(arrow, (arrowAnchor ? arrowAnchor.Get() : transform())->Position(), false);
    } else {
        ui->HideSign(sign);
        if (guide) ui->HideArrow(arrow);
    }
}

void MetaCarWashButton::PlayPushEffect() {
    if (eng::ParticleSystem* e = pushEffect.Get()) e->Play();
}

}  // namespace game
