// The little flight of coin sprites that goes with a coin reward: the coins
// spread out from the badge, wait, then fly to the coin counter.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Task.h"

namespace game {

class ResultCoin : public eng::Behaviour {
public:
    // Where the coins fly to (the coin counter's icon).
    eng::Ref<eng::GameObject> coinAnchor;
    std::vector<eng::Ref<eng::GameObject>> coinList;
    // Where each coin first spreads to; as long as coinList.
    std::vector<eng::Ref<eng::GameObject>> coinListAnchor;
    int coinNum = 0;

    // Every coin when `_perfect`, half of them (rounded down) otherwise.
    void Show(bool _perfect);
    // Every coin hidden and back at local (0, 0, 0).
    void Hide();
    // Coins shown right now (tests and the screenshot check read it).
    int ShownCount() const;

private:
    eng::Task Flight();
};

}  // namespace game
