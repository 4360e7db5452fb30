// Fly swatting: flies wander over a kitchen table; a tap slams the swatter
// down where the finger lands, and a fly counts when it is under the swatter's
// face at the moment it hits. A fly near the spot may notice the swatter
// coming and dart off, though each one tires after a couple of escapes.
#pragma once

#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/kit/FieldLayout.h"

namespace game {

class Fly : public MiniGameObjectBase {
public:
    float speed = 1.4f;       // field units per second
    float turnRate = 2.5f;    // radians per second at most
    int dodgesLeft = 2;
    float dodgeChance = 0.6f;
    float heading = 0;        // radians, 0 along +x
    float turnTarget = 0;
    float dartTime = 0;       // seconds of a dodge still to fly
    eng::Vector2 dart{0, 0};  // field units per second while darting
    float hoverPhase = 0;
    eng::Vector2 At() const;
    eng::Vector2 Velocity() const;
};

class FlySwatterGame : public MiniGameBase {
public:
    eng::Ref<eng::GameObject> swatter;
    // What the swatter's face covers, and how long it takes to come down.
    float swatRadius = 0.6f;
    float slamTime = 0.09f;
    // Flies within this distance of where the finger lands may dodge.
    float alertRadius = 1.3f;
    float dodgeDistance = 1.1f;
    FieldRect table{{-2.7f, -3.4f}, {2.7f, 4.4f}};

    void CreateObject() override;
    bool Slamming() const { return slamLeft_ > 0; }

protected:
    void Update() override;

private:
    void Wander(Fly& fly, float dt);
    void Impact();
    float slamLeft_ = 0;
    eng::Vector2 slamAt_{0, 0};
};

}  // namespace game
