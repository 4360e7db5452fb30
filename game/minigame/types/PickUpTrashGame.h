// Picking up trash: litter lies about a park lawn; a finger picks a piece up
// where it lies and carries it, and a piece counts once it is let go over the
// bin's opening. Let go anywhere else, it drops back onto the grass.
#pragma once

#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/kit/FieldLayout.h"
#include "game/minigame/kit/FingerCarry.h"

namespace game {

class PickUpTrashGame : public MiniGameBase {
public:
    eng::Ref<eng::GameObject> bin;
    // The bin's opening on the field, and how near the finger must land on a
    // piece to pick it up.
    eng::Vector2 binCentre{0, -2.3f};
    float binRadius = 0.85f;
    float pickRadius = 0.75f;
    float carryHeight = 0.6f;
    FieldRect lawn{{-2.6f, -1.0f}, {2.6f, 4.6f}};

    void CreateObject() override;
    // The piece the finger carries, or null.
    MiniGameObjectBase* Carried() const { return carry_.Carried(); }

protected:
    void Update() override;

private:
    FingerCarry carry_;
};

}  // namespace game
