/*
 * Builds the coins that fly from a reward to the coin counter. MakeResultCoin gives a ResultCoin
 * two parallel lists, hidden coins and the spots they jump to, then its destination from
 * CoinCounterIcon. That destination is looked up once, while building, so it stays null if the
 * common UI isn't there yet.
 */
#include "content/ui/CoinFlight.h"

#include <cmath>

#include "content/ui/Widgets.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/flow/CommonUIManager.h"
#include "game/stage/ResultCoin.h"

namespace content::ui {

eng::GameObject* CoinCounterIcon() {
    auto* common = eng::FindObjectOfType<game::CommonUIManager>();
    if (!common || !common->pointText) return nullptr;
    eng::Transform* group = common->pointText->transform()->Parent();
    if (!group) return nullptr;
    eng::Transform* icon = group->Find("CoinIcon");
    return icon ? icon->gameObject() : group->gameObject();
}

game::ResultCoin* MakeResultCoin(eng::Transform* parent, eng::Vector3 pos, int count, int firstOrder, float scale) {
    eng::GameObject* flight = eng::GameObject::Create("ResultCoin", parent);
    flight->transform()->SetLocalPosition(pos);
    auto* coins = flight->AddComponent<game::ResultCoin>();
    for (int i = 0; i < count; ++i) {
        eng::Sprite* c = MakeSprite("Coin", "icon_coin", {0, 0, 0}, flight->transform(), firstOrder + i, scale);
        c->gameObject()->SetActive(false);
        coins->coinList.emplace_back(c->gameObject());
        // Spreads the spots evenly over an oval centred 40 above the flight. With count 4 they are
        // (110, 40), (0, 120), (-110, 40) and (0, -40). A count of 0 skips the loop, so the
        // division never sees it.
        const float a = i * 2.0f * 3.14159265f / count;
        eng::GameObject* spot = eng::GameObject::Create("CoinSpot", flight->transform());
        spot->transform()->SetLocalPosition({std::cos(a) * 110, std::sin(a) * 80 + 40, 0});
        coins->coinListAnchor.emplace_back(spot);
    }
    coins->coinAnchor = CoinCounterIcon();
    return coins;
}

}  // namespace content::ui
