// The spot that opens the upgrade dialog when the character stands on it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace game {

class MetaUpgradeArea : public eng::Behaviour {
public:
    // Where the tutorial's arrow stands.
    eng::Ref<eng::Transform> arrowAnchor;
};

}  // namespace game
