// A stock of one goods number: an endless source the character takes items
// from. It has no count; while the player serves the first day alone, the
// first stock points itself out when the first shelf is empty and the
// character's arms are too.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace game {

class MetaGoodsStock : public eng::Behaviour {
public:
    int goodsNo = 0;
    eng::Ref<eng::Transform> arrowAnchor;

protected:
    void Update() override;
};

}  // namespace game
