/*
 * Fits an interface layout to the screen and drives the Camera on the same object to show it.
 * Refresh works out the native size and viewport, then Drive writes size, position and rotation to
 * the camera. LateUpdate refits when the screen or mode changed and otherwise just drives, so
 * changed native sizes and a moved camera are corrected every frame.
 */
#include "engine/ui/UICamera.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

Camera* UICamera::camera() const { return GetComponent<Camera>(); }

void UICamera::Awake() {
    Camera* cam = camera();
    if (!cam) cam = gameObject()->AddComponent<Camera>();
    cam->orthographic = true;
    Refresh();
}

void UICamera::LateUpdate() {
    if (fitMode != UIFitMode::Manual &&
        (Screen::Width() != fittedWidth_ || Screen::Height() != fittedHeight_ || fitMode != fittedMode_)) {
        Refresh();
    } else {
        Drive();
    }
}

void UICamera::Refresh() {
    Camera* cam = camera();
    if (fitMode != UIFitMode::Manual) {
        const InterfaceFit fit = FitInterface(Screen::Width(), Screen::Height(), fitMode == UIFitMode::FullScreen,
                                              referenceWidth, referenceHeight, maxNativeWidth);
        nativeWidth = fit.nativeWidth;
        nativeHeight = fit.nativeHeight;
        if (cam) cam->rect = fit.viewport;
        fittedWidth_ = Screen::Width();
        fittedHeight_ = Screen::Height();
        // Remembered so that assigning fitMode directly also triggers a refit.
        fittedMode_ = fitMode;
    }
    Drive();
}

void UICamera::Drive() {
    Camera* cam = camera();
    if (!cam) return;
    cam->orthographic = true;
    // orthographicSize is half the visible height: 1334 gives 667, one world unit per native
    // pixel.
    cam->orthographicSize = static_cast<float>(nativeHeight) * 0.5f;
    Transform* t = transform();
    const float z = t->Position().z;
    t->SetPosition({referenceWidth * 0.5f, referenceHeight * 0.5f, z});
    t->SetRotation(Quaternion(1, 0, 0, 0));
}

void UICamera::ReapplySettings(bool fullScreen) {
    // Manual is not left here; the flag only chooses between the two automatic modes.
    if (fitMode != UIFitMode::Manual) fitMode = fullScreen ? UIFitMode::FullScreen : UIFitMode::Letterbox;
    Refresh();
}

void UICamera::SetNativeResolution(int width, int height) {
    fitMode = UIFitMode::Manual;
    nativeWidth = width;
    nativeHeight = height;
    Drive();
}

Vector3 UICamera::ScreenToInterface(Vector2 screen) const {
    const Camera* cam = camera();
    if (!cam) return {screen.x, screen.y, 0};
    // The distance to the plane z = 0: a camera at -100 gives 100.
    const float depth = -transform()->Position().z;
    Vector3 p = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
    p.z = 0;
    return p;
}

Rect UICamera::ShownArea() const {
    const float w = static_cast<float>(nativeWidth), h = static_cast<float>(nativeHeight);
    // A native size of 1000 x 1334 gives x = -125 and y = 0, so 125 extra units show on either
    // side.
    return Rect((referenceWidth - w) * 0.5f, (referenceHeight - h) * 0.5f, w, h);
}

UICamera* UICamera::Find() { return FindObjectOfType<UICamera>(); }

}  // namespace eng
