/*
 * Answers questions about a background by its number and switches the backdrop shown in the stage.
 * The lookups first deal with an empty list, then pass the number through Guard, so a bad number
 * falls back to entry 0. ShowBackGround works by name instead: it reuses a child of the anchor
 * with that name, or builds one from the template.
 */
#include "game/stage/BGListManager.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace game {

// The fallback 0 is a valid index only when size is above 0, so callers must test for an empty
// list first.
int BGListManager::Guard(int _no, int size) const {
    if (_no >= 0 && _no < size) return _no;
    eng::Log::Error("番号が存在しません！ --> " + std::to_string(_no));
    return 0;
}

std::string BGListManager::GetMaterial(int _no) const {
    if (BGList.empty()) return {};
    return BGList[Guard(_no, GetNum())].material;
}

std::string BGListManager::GetBossMaterial(int _no) const {
    if (bossMaterial.empty()) return {};
    return bossMaterial[Guard(_no, static_cast<int>(bossMaterial.size()))];
}

BGListManager::SpriteAsset BGListManager::GetSprite(int _no, bool _preview) const {
    if (BGList.empty()) return {};
    const BG& bg = BGList[Guard(_no, GetNum())];
    return _preview ? bg.previewSprite : bg.iconSprite;
}

int BGListManager::GetPrice(int _no) const {
    if (BGList.empty()) return 0;
    return BGList[Guard(_no, GetNum())].price;
}

bool BGListManager::IsDailyBonus(int _no) const {
    if (BGList.empty()) return false;
    return BGList[Guard(_no, GetNum())].isDailyBonus;
}

// Returns the position in skinOrderInsertData, not a background number; with duplicate order
// numbers the first wins.
int BGListManager::CheckOrderInsertData(int _orderNo) const {
    for (size_t i = 0; i < skinOrderInsertData.size(); ++i)
        if (skinOrderInsertData[i].orderNo == _orderNo) return static_cast<int>(i);
    return -1;
}

std::vector<int> BGListManager::GetBackGroundOrder() {
    return CrusherListManager::BuildOrder(GetNum(), skinOrderInsertData, false, skinOrder, skinOrderTemp);
}

eng::GameObject* BGListManager::ShowBackGround(eng::Transform* anchor, const std::string& material) {
    if (!anchor) return nullptr;
    eng::GameObject* shown = nullptr;
    for (eng::Transform* child : anchor->Children()) {
        // A child waiting to be destroyed does not count as a match, so a fresh backdrop is built
        // in its place.
        const bool match = child->gameObject()->name() == material && !child->gameObject()->IsDestroyPending();
        if (match && !shown) shown = child->gameObject();
        else child->gameObject()->SetActive(false);
    }
    if (!shown) {
        if (material.empty() || !eng::Templates::Exists(material)) {
            eng::Log::Error("BGListManager: 背景がありません --> " + material);
            return nullptr;
        }
        shown = eng::Templates::Instantiate(material, anchor);
        if (!shown) return nullptr;
        // The next call finds this backdrop by its name, so without this line another copy could
        // be built each time.
        shown->SetName(material);
    }
    shown->SetActive(true);
    return shown;
}

}  // namespace game
