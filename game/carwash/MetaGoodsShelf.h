// A goods shelf of the shop: the character fills it with its goods number's
// items, customers empty it. It shows as many items as it holds, and its sign
// calls the player while it is empty. Shelves are emptied on every visit.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class MetaGoodsShelf : public eng::Behaviour {
public:
    // The goods number it holds, 0 to 3.
    int no = 0;
    // The items shown on the shelf; their count is the shelf's capacity.
    std::vector<eng::Ref<eng::GameObject>> goods;
    eng::Ref<eng::Transform> arrowAnchor, signAnchor;
    // Items on the shelf, 0 to the capacity.
    int NumberOfRemaining = 0;

    int Capacity() const { return static_cast<int>(goods.size()); }
    // One more item, never beyond the capacity.
    void AddGoods();
    // One item fewer, never below 0.
    void DecreaseGoods();
    void UpdateDisplay();

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
