// A gift box that wobbles now and then while it waits to be opened: after a
// pause of up to five seconds it shakes about its z axis, then waits again.
#pragma once

#include "game/core/BehaviourExtension.h"

namespace game {

class GiftBoxScript : public BehaviourExtension {
public:
    void PlayShake();
    // Cancels the wobble and stands the box straight.
    void StopShake();

protected:
    void OnEnable() override;
};

}  // namespace game
