#include "game/carwash/MetaStageManager.h"

#include "engine/scene/Transform.h"
#include "game/carwash/MetaCarWashButton.h"
#include "game/carwash/MetaCharacter.h"

namespace game {

MetaCarWashButton* MetaStageManager::WasherButton(int _no) const {
    return _no >= 0 && _no < static_cast<int>(washerButtons.size()) ? washerButtons[_no].Get() : nullptr;
}

void MetaStageManager::FixedUpdate() { MoveCamera(cameraSpeed); }

void MetaStageManager::MoveCamera(float _speed) {
    eng::Camera* cam = camera.Get();
    MetaCharacter* chara = MetaCharacter::Instance();
    if (!cam || !chara) return;
    const float s = eng::Mathf::Clamp01(_speed);
    const eng::Vector3 target = chara->transform()->Position() + cameraOffset;
    const eng::Vector3 p = cam->transform()->Position();
    cam->transform()->SetPosition(p + s * (target - p));
}

}  // namespace game
