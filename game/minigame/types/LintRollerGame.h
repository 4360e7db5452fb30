// Lint rolling: bits of lint and hair cling to a sweater; the roller follows
// the finger across it, and a bit counts once the roller's sticky drum has
// passed over it (it stays on the drum).
#pragma once

#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/kit/FieldLayout.h"

namespace game {

class LintRollerGame : public MiniGameBase {
public:
    // The roller (its drum turns as it rolls) and the drum itself.
    eng::Ref<eng::GameObject> roller, drum;
    // Half the drum's width across (x) and half its contact band (z).
    float halfWidth = 1.0f;
    float halfDepth = 0.32f;
    // The roller lags the finger a little, as a real one does.
    float maxSpeed = 14.0f;
    FieldRect sweater{{-2.3f, -2.7f}, {2.3f, 3.2f}};

    void CreateObject() override;
    // Whether a point lies under the drum with the roller at `at`.
    bool UnderDrum(eng::Vector2 point, eng::Vector2 at) const;

protected:
    void Update() override;

private:
    bool rolling_ = false;
    eng::Vector2 at_{0, -4.2f};
};

}  // namespace game
