// The root behaviour of the content scene. While it is enabled it is the bottom
// layer of the layer stack: the back key with nothing else open lands here and
// does nothing.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/flow/SceneManager.h"

namespace game {

class Scene_MainGame : public eng::Behaviour {
public:
    void LayerEnd(SceneManager::LayerCloseType /*type*/) {}

protected:
    void OnEnable() override {
        if (SceneManager* sm = SceneManager::Instance())
            sm->AddNowLayerCloseCallBack(SceneManager::LayerClose(this, &Scene_MainGame::LayerEnd));
    }
};

}  // namespace game
