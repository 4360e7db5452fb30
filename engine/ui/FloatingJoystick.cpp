/*
 * Turns the drag of one finger into a direction. Update claims a touch that has just begun off the
 * controls, plants the base under it and remembers its id; in later frames it looks that id up
 * again and hands the position to Follow. Release is the shared way out, for a lifted finger and
 * for a disabled object.
 */
#include "engine/ui/FloatingJoystick.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UICamera.h"

namespace eng {

void FloatingJoystick::Start() {
    if (finger_ < 0) ShowBase(false);
}

void FloatingJoystick::OnDisable() { Release(); }

void FloatingJoystick::Release() {
    finger_ = -1;
    input_ = {0, 0};
    // Only x and y spring back; the knob keeps its own z.
    if (Transform* knob = handle.Get()) knob->SetLocalPosition({0, 0, knob->LocalPosition().z});
    ShowBase(false);
}

void FloatingJoystick::ShowBase(bool show) {
    if (Transform* base = background.Get()) base->gameObject()->SetActive(show);
}

UICamera* FloatingJoystick::ResolveCamera() {
    if (UICamera* c = uiCamera.Get()) return c;
    uiCamera = UICamera::Find();
    return uiCamera.Get();
}

// A finger that lands on a button, a dialog or anything else of the interface
// with a collider belongs to that, not to the stick.
bool FloatingJoystick::OnControl(Vector2 screen) {
    UICamera* ui = ResolveCamera();
    Camera* cam = ui ? ui->camera() : nullptr;
    // With no camera to cast through no control can be found, so the touch counts as free.
    if (!cam) return false;
    const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    const uint32_t mask = (1u << Layer::UI) & LayerMask::DefaultRaycastLayers;
    return Physics::Raycast(ray, nullptr, Physics::Infinity, mask, QueryTriggerInteraction::Collide);
}

void FloatingJoystick::Follow(Vector2 p) {
    Vector2 offset = p - origin_;
    // Keeps the divisions below away from zero when radius is zero or negative.
    const float r = radius > 0 ? radius : 1.0f;
    const float length = glm::length(offset);
    // With radius 100, an offset of (300, 400) is 500 long and shrinks to (60, 80), which reads as
    // (0.6, 0.8).
    if (length > r) offset *= r / length;
    input_ = offset / r;
    // The dead zone silences the reading only: the knob still shows the small offset.
    if (glm::length(input_) < deadZone) input_ = {0, 0};
    if (Transform* knob = handle.Get()) knob->SetLocalPosition({offset.x, offset.y, knob->LocalPosition().z});
}

void FloatingJoystick::Update() {
    UICamera* ui = ResolveCamera();
    if (!ui) return;
    if (finger_ >= 0) {
        for (int i = 0, n = Input::touchCount(); i < n; ++i) {
            const Touch t = Input::GetTouch(i);
            if (t.fingerId != finger_) continue;
            // Leaves the loop, not the method, so an ended touch reaches the Release below just as
            // a vanished one does.
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) break;
            const Vector3 p = ui->ScreenToInterface(t.position);
            Follow({p.x, p.y});
            return;
        }
        Release();  // lifted, cancelled or gone without an end
        return;
    }
    for (int i = 0, n = Input::touchCount(); i < n; ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase != TouchPhase::Began || OnControl(t.position)) continue;
        finger_ = t.fingerId;
        const Vector3 p = ui->ScreenToInterface(t.position);
        origin_ = {p.x, p.y};
        input_ = {0, 0};
        if (Transform* base = background.Get()) base->SetPosition({p.x, p.y, base->Position().z});
        ShowBase(true);
        Follow(origin_);
        return;
    }
}

}  // namespace eng
