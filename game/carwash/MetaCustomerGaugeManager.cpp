/*
 * Writes the day's number once in Init and, on each Update, sets the masked bar to the share of
 * the day's customers still left.
 */
#include "game/carwash/MetaCustomerGaugeManager.h"

#include <string>

#include "engine/scene/Texted.h"
#include "game/save/MetaGameParameters.h"
#include "game/save/MetaGameSaveData.h"
#include "game/ui/MaskBar.h"

namespace game {

namespace {
void SetText(const eng::Ref<eng::Component>& c, const std::string& text) {
    if (auto* t = dynamic_cast<eng::Texted*>(c.Get())) t->SetText(text);
}
// The drawn width is the sprite's size times its scale; a missing bar counts as 0 wide.
float BarWidth(const eng::Ref<eng::SlicedSprite>& bar) {
    return bar ? bar->Dimensions().x * bar->GetScale().x : 0.0f;
}
}  // namespace

void MetaCustomerGaugeManager::Init() {
    SetMaskBarFill(progressBarMask.Get(), BarWidth(progressBar), 0);
    const std::string day = "Day " + std::to_string(MetaGameSaveData::GetInGameDays());
    SetText(dayText, day);
    SetText(dayTextShadow, day);
}

void MetaCustomerGaugeManager::UpdateProgressBar() {
    // Made a float before the division, so that a partly used day gives a fraction.
    const float left = static_cast<float>(MetaGameSaveData::GetNumberOfRemainingCustomers());
    SetMaskBarFill(progressBarMask.Get(), BarWidth(progressBar), left / MetaGameParameters::MAX_CUSTOMERS_NUM);
}

void MetaCustomerGaugeManager::Update() { UpdateProgressBar(); }

}  // namespace game
