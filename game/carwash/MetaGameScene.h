// The car-wash shop screen: the walk-around shop game.
#pragma once

#include "engine/scene/GameObject.h"
#include "game/core/SingletonCustom.h"

namespace game {

class MetaGameScene : public SingletonCustom<MetaGameScene> {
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
