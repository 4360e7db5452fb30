// Lawn mowing: patches of tall grass stand on a lawn; the mower drives toward
// the finger while it is held, turning no faster than its wheels allow (it
// slows down to turn toward a spot off to its side), and
// its blades cut what passes under it. A patch counts once it is mown short
// (the share of its coverage grid cut).
#pragma once

#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/kit/FieldLayout.h"

namespace game {

class LawnMowingGame : public MiniGameBase {
public:
    eng::Ref<eng::GameObject> mower;
    float speed = 4.2f;       // field units per second
    float turnRate = 240.0f;  // degrees per second
    float bladeRadius = 0.55f;
    float minPatch = 1.3f, maxPatch = 2.1f;
    FieldRect lawn{{-2.7f, -3.4f}, {2.7f, 4.3f}};

    void CreateObject() override;
    eng::Vector2 MowerAt() const { return at_; }
    // Radians, 0 along +x.
    float Heading() const { return heading_; }

protected:
    void Update() override;

private:
    eng::Vector2 at_{0, -3.9f};
    float heading_ = 1.5708f;
};

}  // namespace game
