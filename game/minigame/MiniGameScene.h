// The mini-game screen: the frame of the short cleaning games.
#pragma once

#include "engine/scene/GameObject.h"
#include "game/core/SingletonCustom.h"

namespace game {

class MiniGameScene : public SingletonCustom<MiniGameScene> {
public:
    eng::Ref<eng::GameObject> rootObj;

    void Show();
    void Hide();
    void Init();
    // Counts of the screen calls, for the flow's tests and the debug overlay.
    int showCount = 0, hideCount = 0, initCount = 0;

protected:
    void Awake() override;
};

}  // namespace game
