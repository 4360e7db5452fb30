// A finger carrying one object over the field: the object nearest where the
// finger lands (within reach) is lifted, follows the finger at a height while
// it moves, and is handed back to the game when the finger lets go, for the
// game's own rule to say where it belongs.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameBase.h"

namespace game {

class FingerCarry {
public:
    float reach = 0.75f;
    float height = 0.6f;

    // This frame's finger. Answers the object let go this frame, or null.
    MiniGameObjectBase* Step(MiniGameBase& game);
    MiniGameObjectBase* Carried() const { return carried_.Get(); }
    // Where the carried (or last let go) object was picked up.
    eng::Vector2 PickedAt() const { return pickedAt_; }
    void Reset() { carried_.Reset(); }

private:
    eng::Ref<MiniGameObjectBase> carried_;
    eng::Vector2 grip_{0, 0};
    eng::Vector2 pickedAt_{0, 0};
};

}  // namespace game
