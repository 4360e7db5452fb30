// The short burst of coins that flies from where a gift was opened to the coin
// counter: the gift boxes and the daily gift play it. An instance is kept after
// it has played; its owner destroys it.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "game/core/BehaviourExtension.h"

namespace game {

class GiftCoinAnimation : public BehaviourExtension {
public:
    // Scene data: at least 16 coin sprites, and where each first spreads to.
    std::vector<eng::Ref<eng::GameObject>> coinList;
    std::vector<eng::Ref<eng::GameObject>> coinListAnchor;
    eng::Ref<eng::GameObject> coinMoveAnchor;
    int coinNum = 0;

    void Play(int _coinNum, eng::GameObject* _moveAnchor);
    // Every coin hidden and back at its origin, at once.
    void Hide();
    // Coins shown right now.
    int ShownCount() const;
};

}  // namespace game
