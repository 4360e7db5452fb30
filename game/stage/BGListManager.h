// The stage backgrounds: every background the player can own, by number, with
// its backdrop, price, how it is obtained and its two shop pictures; the boss
// backdrops; and the order the skin shop lists them in.
//
// A backdrop is a template registered by name (eng::Templates): the ground, the
// sky and the props around the belt. "material" is that name, the way the stage
// asks for the look of its surroundings. Backgrounds 5 to 9 come from the daily
// bonus.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/SpriteCollection.h"
#include "game/core/SingletonCustom.h"
#include "game/stage/CrusherListManager.h"

namespace game {

class BGListManager : public SingletonCustom<BGListManager> {
public:
    // A picture of the interface atlases: its atlas and its name there.
    struct SpriteAsset {
        std::shared_ptr<eng::SpriteCollection> collection;
        std::string name;
    };

    struct BG {
        std::string material;          // the backdrop template's name
        int price = 0;                 // coins
        bool isRewardedVideo = false;  // kept with the record; nothing reads it
        bool isDailyBonus = false;     // given by the daily bonus, never sold
        SpriteAsset previewSprite;     // the shop's large sample
        SpriteAsset iconSprite;        // the shop's button picture
    };

    using OrderInsertData = CrusherListManager::OrderInsertData;

    std::vector<BG> BGList;
    // Entry 0 is the backdrop of every boss level.
    std::vector<std::string> bossMaterial;
    std::vector<OrderInsertData> skinOrderInsertData;
    std::vector<int> skinOrder;
    std::vector<int> skinOrderTemp;

    // Out of range (the selected background is stored unchecked): logged, and
    // entry 0 answers; empty when there is none.
    std::string GetMaterial(int _no) const;
    std::string GetBossMaterial(int _no) const;
    // The preview picture when `_preview`, else the icon.
    SpriteAsset GetSprite(int _no, bool _preview) const;
    int GetNum() const { return static_cast<int>(BGList.size()); }
    int GetPrice(int _no) const;
    bool IsDailyBonus(int _no) const;
    // The order of the background buttons in the shop.
    std::vector<int> GetBackGroundOrder();
    int CheckOrderInsertData(int _orderNo) const;

    // Shows the backdrop named `material` under `anchor` and hides the other
    // backdrops there. Each backdrop is built the first time it is shown and
    // kept (hidden) for later levels. Null when there is no such template.
    eng::GameObject* ShowBackGround(eng::Transform* anchor, const std::string& material);

private:
    int Guard(int _no, int size) const;
};

}  // namespace game
