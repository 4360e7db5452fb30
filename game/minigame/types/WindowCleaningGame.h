// Window cleaning: dirt patches stuck on the panes of a window; a squeegee
// under the finger wipes them, and a patch counts once it is clean (the share
// of its coverage grid wiped).
#pragma once

#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameBase.h"
#include "game/minigame/kit/FieldLayout.h"

namespace game {

class WindowCleaningGame : public MiniGameBase {
public:
    // The squeegee shown under the finger.
    eng::Ref<eng::GameObject> tool;
    float toolRadius = 0.55f;
    // Dirt taken off by one pass of the squeegee (1: a pass cleans).
    float wear = 1.0f;
    // Where the patches lie (the glass), and their size range.
    FieldRect glass{{-2.6f, -3.6f}, {2.6f, 4.2f}};
    float minPatch = 1.0f, maxPatch = 1.8f;

    void CreateObject() override;

protected:
    void Update() override;

private:
    bool wiping_ = false;
    eng::Vector2 last_{0, 0};
};

}  // namespace game
