// The coin label left where an opened gift box stood: the amount and "P".
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class GiftCoin : public eng::Behaviour {
public:
    eng::Ref<eng::Component> pointText;  // a text component

    void SetPoint(int _point);
};

}  // namespace game
