/*
 * Moves its object to the world point under a viewport pivot, plus an offset. Reposition does the
 * work and records the screen and native sizes it used; LateUpdate compares those with the present
 * ones and repositions on a difference.
 */
#include "engine/ui/UIAnchor.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UICamera.h"

namespace eng {

UICamera* UIAnchor::ResolveCamera() {
    if (!anchorCamera) anchorCamera = UICamera::Find();
    return anchorCamera.Get();
}

void UIAnchor::Start() { Reposition(); }

void UIAnchor::LateUpdate() {
    const UICamera* ui = anchorCamera.Get();
    if (!ui) return;
    if (Screen::Width() != placedScreenW_ || Screen::Height() != placedScreenH_ || ui->nativeWidth != placedNativeW_ ||
        ui->nativeHeight != placedNativeH_)
        Reposition();
}

void UIAnchor::Reposition() {
    UICamera* ui = ResolveCamera();
    Camera* cam = ui ? ui->camera() : nullptr;
    if (!cam) return;
    const Vector2 pivot = AnchorPivot(anchorPoint);
    const Vector3 own = transform()->Position();
    // Distance in front of the camera: an object at z = 0 and a camera at -100 give 100.
    const float depth = own.z - cam->transform()->Position().z;
    const Vector3 edge = cam->ViewportToWorldPoint({pivot.x, pivot.y, depth});
    transform()->SetPosition({edge.x + offset.x, edge.y + offset.y, own.z});
    // Recorded only after a successful placement, so an early return leaves the old sizes
    // standing.
    placedScreenW_ = Screen::Width();
    placedScreenH_ = Screen::Height();
    placedNativeW_ = ui->nativeWidth;
    placedNativeH_ = ui->nativeHeight;
}

}  // namespace eng
