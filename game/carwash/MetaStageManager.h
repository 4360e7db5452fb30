// The shop's stage: its own orthographic camera, which follows the player's
// character every physics step, and the fixed stations the other parts of the
// shop find through it.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/core/SingletonCustom.h"

namespace game {

class MetaCarWashButton;
class MetaRegister;

class MetaStageManager : public SingletonCustom<MetaStageManager> {
public:
    eng::Ref<eng::Camera> camera;
    // The camera's place relative to the character.
    eng::Vector3 cameraOffset{0, 0, 0};
    // Share of the remaining distance the camera closes each physics step.
    float cameraSpeed = 0.5f;
    // The buttons of washers 0, 1 and 2.
    std::vector<eng::Ref<MetaCarWashButton>> washerButtons;
    eng::Ref<MetaRegister> carWashRegister;
    eng::Ref<MetaRegister> goodsRegister;
    std::vector<eng::Ref<eng::GameObject>> trashCan;

    // Moves the camera `_speed` (0 to 1) of the way toward the character's
    // position plus the offset; 1 snaps it there.
    void MoveCamera(float _speed);
    MetaCarWashButton* WasherButton(int _no) const;

protected:
    void FixedUpdate() override;
};

}  // namespace game
