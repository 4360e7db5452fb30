// A washer's button station beside the lanes. Its sign shows while the washer
// is ready for a press and nobody employed stands at the button; the press
// itself is the character's job (or an employee's) in the button's zone.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace game {

class MetaCarWashButton : public eng::Behaviour {
public:
    // The washer: 0 foam, 1 polish, 2 water.
    int no = 0;
    eng::Ref<eng::Transform> signAnchor, arrowAnchor;
    eng::Ref<eng::ParticleSystem> pushEffect;

    void PlayPushEffect();

protected:
    void Update() override;
};

}  // namespace game
