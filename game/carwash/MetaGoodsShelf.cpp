#include "game/carwash/MetaGoodsShelf.h"

#include <algorithm>

#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaTutorialManager.h"
#include "game/carwash/MetaUIManager.h"

namespace game {

void MetaGoodsShelf::OnEnable() {
    NumberOfRemaining = 0;
    UpdateDisplay();
}

void MetaGoodsShelf::AddGoods() {
    NumberOfRemaining = std::min(NumberOfRemaining + 1, Capacity());
    UpdateDisplay();
}

void MetaGoodsShelf::DecreaseGoods() { NumberOfRemaining = std::max(NumberOfRemaining - 1, 0); }

void MetaGoodsShelf::UpdateDisplay() {
    for (int i = 0; i < Capacity(); ++i)
        if (goods[i]) goods[i]->SetActive(i < NumberOfRemaining);
}

void MetaGoodsShelf::Update() {
    MetaUIManager* ui = MetaUIManager::Instance();
    if (!ui) return;
    const auto sign = static_cast<MetaUIManager::SignType>(MetaUIManager::SIGN_GOODS_SHELF_0 + no);
    const bool empty = NumberOfRemaining <= 0;
    if (empty)
        ui->ShowSign(sign, (signAnchor ? signAnchor.Get() : transform())->Position());
    else
        ui->HideSign(sign);
    // While the player serves the rest of the first day alone, the first shelf
    // points itself out once there are goods in the player's arms to put on it.
    if (no != 0 || !MetaTutorialManager::IsStep(MetaTutorialManager::WAITING_CLEAR)) return;
    const MetaCharacter* chara = MetaCharacter::Instance();
    const bool carrying = chara && chara->IsCarryGoods();
    if (empty && carrying)
        ui->ShowArrow(MetaUIManager::ARROW_GOODS_SHELF_0, (arrowAnchor ? arrowAnchor.Get() : transform())->Position(), false);
    else
        ui->HideArrow(MetaUIManager::ARROW_GOODS_SHELF_0);
}

}  // namespace game
