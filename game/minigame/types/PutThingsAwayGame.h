// Tidying up: toys lie about a playroom floor, and the shelf along the wall
// has a marked spot for each one, shaped like the toy that belongs there. A
// finger picks a toy up and carries it; let go over a free spot of its own
// shape, it is put away and counts. Anywhere else it hops back to where it
// was picked up.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/kit/FieldLayout.h"
#include "game/minigame/kit/FingerCarry.h"

namespace game {

class PutThingsAwayGame : public MiniGameBase {
public:
    // A marked spot on the shelf: where it is and which kind of toy fits.
    struct Spot {
        eng::Vector2 at{0, 0};
        int kind = 0;
        bool taken = false;
        eng::Ref<eng::GameObject> mark;
    };
    // The shelf's spots, made by the field for as many toys as a run has; a
    // run deals the kinds out over them afresh.
    std::vector<Spot> spots;
    // The outline of each kind, shown at the spots (index: kind).
    std::vector<eng::Ref<eng::GameObject>> markLooks;
    float snapRadius = 0.6f;
    float pickRadius = 0.7f;
    float carryHeight = 0.6f;
    FieldRect floor{{-2.6f, -3.6f}, {2.6f, 1.4f}};

    void CreateObject() override;
    MiniGameObjectBase* Carried() const { return carry_.Carried(); }
    // The free spot for a toy of `kind` nearest `at`, or null.
    const Spot* FreeSpotFor(int kind, eng::Vector2 at) const;

protected:
    void Update() override;

private:
    FingerCarry carry_;
};

}  // namespace game
