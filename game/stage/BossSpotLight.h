// The swaying spotlights of a boss level. Each time they are enabled every
// light starts over: turned to a local z angle of 180 (hanging down), it sways
// about its local forward axis by an angle and over a time drawn anew, back
// and forth without end (in-out quadratic): lights 0 and 2 by 20 to 40 degrees
// over 1 to 1.5 s, the others by 30 to 50 degrees over 1.5 to 2 s.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace game {

class BossSpotLight : public eng::Behaviour {
public:
    struct Sway {
        float angle = 0;    // degrees
        float seconds = 0;  // one way
    };

    std::vector<eng::Ref<eng::Transform>> spotlights;

    // The sway each light was given when last enabled.
    const std::vector<Sway>& Sways() const { return sways_; }

protected:
    void OnEnable() override;

private:
    std::vector<Sway> sways_;
};

}  // namespace game
