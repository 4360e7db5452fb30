// Two fingers zoom the car-wash shop's orthographic camera: spreading them zooms
// in, pinching them together zooms out. Two handles follow the fingers while a
// pinch lasts.
#pragma once

#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/core/SingletonCustom.h"
#include "game/core/TouchManager.h"

namespace game {

class PinchinPinchOut : public SingletonCustom<PinchinPinchOut> {
public:
    // After the touch manager's refresh, before gameplay.
    static constexpr int EXECUTION_ORDER = TouchManager::EXECUTION_ORDER + 1;
    static constexpr float MIN_CAMERA_SIZE = 4;
    static constexpr float MAX_CAMERA_SIZE = 20;

    std::array<eng::Vector2, 2> touchPos{};  // the two fingers' screen points
    bool pinchFlg = false;                   // two or more fingers are down
    float backDist = 0;                      // their distance when the pinch began
    float scale = 0;                         // (distance - backDist) / 100
    float defaultCameraScale = 10;           // the shop camera's size when the pinch began
    eng::Ref<eng::Camera> metaCamera;        // the shop's orthographic camera; may be empty
    eng::Ref<eng::Camera> mainCamera;        // taken before the first frame
    std::vector<eng::Ref<eng::GameObject>> handles;

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    bool CheckPichInOut() const { return pinchFlg; }
    float GetPichScale() const { return scale; }

protected:
    void Start() override;
    void Update() override;

private:
    eng::Vector2 ToScreen(const eng::Vector3& world) const;
};

}  // namespace game
