/*
 * Measures how far the two fingers are apart on every pinch frame and sets the shop camera's size
 * from the change since the pinch began. The size comes from the two values stored on the first
 * frame rather than from the last frame's result, so it cannot drift.
 */
#include "game/core/PinchinPinchOut.h"

namespace game {

void PinchinPinchOut::Start() {
    if (!mainCamera) mainCamera = eng::Camera::main();
}

eng::Vector2 PinchinPinchOut::ToScreen(const eng::Vector3& world) const {
    if (const eng::Camera* cam = mainCamera.Get()) {
        const eng::Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    return {world.x, world.y};
}

void PinchinPinchOut::Update() {
    const TouchManager* tm = TouchManager::Instance();
    if (tm && tm->IsMultiTouch()) {
        touchPos[0] = ToScreen(tm->GetTouchPos(TouchManager::MOVE, 0));
        touchPos[1] = ToScreen(tm->GetTouchPos(TouchManager::MOVE, 1));
        const float dist = glm::distance(touchPos[0], touchPos[1]);
        // Stored on the first frame only, which makes that frame's scale 0 and keeps the camera
        // from jumping.
        if (!pinchFlg) {
            backDist = dist;
            if (const eng::Camera* cam = metaCamera.Get()) defaultCameraScale = cam->orthographicSize;
            pinchFlg = true;
        }
        scale = (dist - backDist) / 100.0f;
    } else {
        pinchFlg = false;
    }

    // Fingers 200 pixels farther apart give scale 2, so a start size of 10 becomes 10 - 3 * 2 = 4.
    if (eng::Camera* cam = metaCamera.Get(); cam && pinchFlg)
        cam->orthographicSize =
            eng::Mathf::Clamp(defaultCameraScale - 3.0f * scale, MIN_CAMERA_SIZE, MAX_CAMERA_SIZE);

    for (size_t k = 0; k < handles.size(); ++k) {
        eng::GameObject* handle = handles[k].Get();
        if (!handle) continue;
        handle->SetActive(pinchFlg);
        if (pinchFlg && k < touchPos.size()) handle->transform()->SetPosition({touchPos[k].x, touchPos[k].y, 0});
    }
}

}  // namespace game
