// The purchase spot of a goods shelf not yet bought: standing on it with
// enough meta points buys the next shelf. Its price bubble stands over it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace game {

class MetaUpgradeGoodsShelf : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> speechBubbleAnchor;
};

}  // namespace game
