// Pool cleaning: leaves float on a pool, drifting with the water and turning
// off its walls. The net follows the finger; a leaf counts once the net has
// swept through it fast enough to skim it out. A net poked at a leaf slowly
// only pushes it away across the water.
#pragma once

#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/kit/FieldLayout.h"

namespace game {

class FloatingLeaf : public MiniGameObjectBase {
public:
    eng::Vector2 velocity{0, 0};
    float spin = 0;  // degrees per second
    float bobPhase = 0;
};

class PoolCleaningGame : public MiniGameBase {
public:
    eng::Ref<eng::GameObject> net;
    float netRadius = 0.62f;
    // The net's speed (field units per second) from which a leaf is skimmed.
    float skimSpeed = 2.2f;
    // How fast the water carries the leaves about.
    float drift = 0.35f;
    FieldRect water{{-2.5f, -3.6f}, {2.5f, 4.0f}};

    void CreateObject() override;
    eng::Vector2 NetAt() const { return at_; }

protected:
    void Update() override;

private:
    eng::Vector2 at_{0, -4.6f};
    bool held_ = false;
};

}  // namespace game
