/*
 * Switches the first stock's arrow each frame during the tutorial's WAITING_CLEAR step, from the
 * first shelf's count and the character's arms.
 */
#include "game/carwash/MetaGoodsStock.h"

#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaGoodsShelf.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaTutorialManager.h"
#include "game/carwash/MetaUIManager.h"

namespace game {

void MetaGoodsStock::Update() {
    // Other stocks and other steps return here and leave the arrow as it is.
    if (goodsNo != 0 || !MetaTutorialManager::IsStep(MetaTutorialManager::WAITING_CLEAR)) return;
    MetaUIManager* ui = MetaUIManager::Instance();
    const MetaStageManager* stage = MetaStageManager::Instance();
    const MetaCharacter* chara = MetaCharacter::Instance();
    if (!ui || !stage || !chara) return;
    const MetaGoodsShelf* shelf = stage->GoodsShelf(0);
    // Goods on the shelf or in the arms are each enough to hide the arrow. An absent shelf counts
    // as empty.
    if ((shelf && shelf->NumberOfRemaining > 0) || chara->IsCarryGoods())
        ui->HideArrow(MetaUIManager::ARROW_GOODS_STOCK_0);
    else
        ui->ShowArrow(MetaUIManager::ARROW_GOODS_STOCK_0, (arrowAnchor ? arrowAnchor.Get() : transform())->Position(), false);
}

}  // namespace game
