/*
 * Moves the shop camera after the character and switches shelves, stocks and purchase spots to
 * match the saved number of shelves bought. That saved count decides what is open: enabling the
 * stage and buying a shelf both end in the same refresh, which rebuilds the whole picture from it.
 * The numbered getters return null for a missing station, so callers must test the result.
 */
#include "game/carwash/MetaStageManager.h"

#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Transform.h"
#include "game/carwash/MetaCarWashButton.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaGoodsShelf.h"
#include "game/carwash/MetaGoodsStock.h"
#include "game/carwash/MetaUIManager.h"
#include "game/carwash/MetaUpgradeManager.h"
#include "game/carwash/MetaUpgradeGoodsShelf.h"
#include "game/save/MetaGameParameters.h"
#include "game/save/MetaGameSaveData.h"

namespace game {

namespace {
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
}
void SetActive(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

MetaCarWashButton* MetaStageManager::WasherButton(int _no) const { return At(washerButtons, _no); }
MetaGoodsShelf* MetaStageManager::GoodsShelf(int _no) const { return At(goodsShelfs, _no); }
MetaGoodsStock* MetaStageManager::GoodsStock(int _no) const { return At(goodsStocks, _no); }
MetaUpgradeGoodsShelf* MetaStageManager::UpgradeGoodsShelf(int _no) const { return At(upgradeGoodsShelfs, _no); }

void MetaStageManager::Awake() {
    // The save data raises the shelf count only as far as the shop has shelves.
    if (!goodsShelfs.empty()) MetaGameSaveData::SetGoodsShelfCount(static_cast<int>(goodsShelfs.size()));
}

void MetaStageManager::OnEnable() {
    SingletonCustom::OnEnable();
    UpdateGoodsShelfsAndGoodsStocks();
}

void MetaStageManager::FixedUpdate() { MoveCamera(cameraSpeed); }

void MetaStageManager::MoveCamera(float _speed) {
    eng::Camera* cam = camera.Get();
    MetaCharacter* chara = MetaCharacter::Instance();
    if (!cam || !chara || MetaUpgradeManager::IsOpen()) return;
    // Each call closes a share of what is left, so the camera slows as it nears: at 0.5, a gap of
    // 8 becomes 4, then 2. The clamp keeps a speed above 1 from overshooting.
    const float s = eng::Mathf::Clamp01(_speed);
    const eng::Vector3 target = chara->transform()->Position() + cameraOffset;
    const eng::Vector3 p = cam->transform()->Position();
    cam->transform()->SetPosition(p + s * (target - p));
}

void MetaStageManager::UpdateGoodsShelfsAndGoodsStocks() {
    const int bought = MetaGameSaveData::GetNumberOfGoodsShelfs();
    const int shelves = static_cast<int>(goodsShelfs.size());
    MetaUIManager* ui = eng::FindObjectOfType<MetaUIManager>(true);
    for (int i = 0; i < shelves; ++i) {
        SetActive(GoodsShelf(i), i < bought);
        SetActive(GoodsStock(i), i < bought);
        // With 2 of 4 shelves bought, shelves 0 and 1 are open, spot 2 is on offer and number 3
        // shows nothing. With all 4 bought no spot is offered.
        const bool offered = bought < shelves && i == bought;
        SetActive(UpgradeGoodsShelf(i), offered);
        if (!ui) continue;
        if (offered)
            ui->ShowUpgradeGoodsShelfSpeechBubble(i, MetaGameParameters::GOODS_SHELF_PRICE[i]);
        else
            ui->HideUpgradeGoodsShelfSpeechBubble(i);
    }
}

void MetaStageManager::UpgradeGooodsShelf() {
    const int bought = MetaGameSaveData::GetNumberOfGoodsShelfs();
    // Nothing is charged when no shelf is left or the next one has no price.
    if (bought >= static_cast<int>(goodsShelfs.size()) || bought >= static_cast<int>(MetaGameParameters::GOODS_SHELF_PRICE.size()))
        return;
    {
        // The price and the shelf it buys are one purchase.
        eng::Prefs::Transaction purchase;
        MetaGameSaveData::ReduceHaveMetaPoint(MetaGameParameters::GOODS_SHELF_PRICE[bought], true);
        MetaGameSaveData::AddNumberOfGoodsShelfs();
    }
    // The counter and the stage are refreshed after the purchase closes, so both read the new
    // balance and count.
    if (MetaUIManager* ui = MetaUIManager::Instance()) ui->SetMetaPointText(MetaGameSaveData::GetHaveMetaPoint());
    UpdateGoodsShelfsAndGoodsStocks();
}

}  // namespace game
