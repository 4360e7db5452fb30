/*
 * Runs a touch button as a small state machine: Idle waits for a finger to land, Held follows that
 * one finger, and Waiting counts down to the message. Update advances the scale animation first
 * and then the state. Release is the common way back to Idle during play, while OnDisable resets
 * everything at once without animating. Hits are decided by a physics ray, so the collider set up
 * in Awake has to exist before touches count.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Messages.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UICamera.h"

namespace eng {

void UIButton::Awake() {
    GameObject* go = gameObject();
    // Only an object still on the default layer is moved; a layer chosen on purpose stays.
    if (go->layer() == Layer::Default) go->SetLayer(Layer::UI);
    BoxCollider* box = GetComponent<BoxCollider>();
    if (!box) {
        // A button without its own collider is as big as its picture.
        box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        Vector3 size{100, 100, 1};
        Vector3 centre{0, 0, 0};
        if (auto* w = GetComponent<UIWidget>()) {
            const Bounds b = w->GetBounds();
            // A widget with empty bounds, or no widget, leaves the 100 x 100 box, so the button
            // can still be touched.
            if (b.size().x > 0 && b.size().y > 0) {
                size = {b.size().x, b.size().y, 1};
                centre = b.center;
            }
        }
        box->size = size;
        box->center = centre;
    }
    collider_ = box;
    // Every later scale is a multiple of this one, so it must be read before any press has changed
    // it.
    defaultScale_ = transform()->LocalScale();
    UpdateSpriteIds();
}

void UIButton::OnEnable() {
    state_ = State::Idle;
    finger_ = -1;
}

void UIButton::OnDisable() {
    // A button hidden mid-press forgets the press and stands at its own size again.
    if (state_ != State::Idle || scaleNow_ != 1.0f) transform()->SetLocalScale(defaultScale_);
    state_ = State::Idle;
    scaleFrom_ = scaleTo_ = scaleNow_ = 1;
    scaleClock_ = 0;
    finger_ = -1;
}

void UIButton::UpdateSpriteIds() {
    upId_ = downId_ = pressedId_ = -1;
    auto* s = GetComponent<BaseSprite>();
    if (!s || !s->Collection()) return;
    auto id = [&](const std::string& name) {
        // An empty name quietly gives -1, which ShowSprite ignores; a name the atlas lacks is
        // logged as well.
        if (name.empty()) return -1;
        const int i = s->Collection()->GetSpriteIdByName(name);
        if (i < 0) Log::Error("button " + gameObject()->name() + ": no sprite \"" + name + "\" in its atlas");
        return i;
    };
    upId_ = id(buttonUpSprite);
    downId_ = id(buttonDownSprite);
    pressedId_ = id(buttonPressedSprite);
}

void UIButton::ShowSprite(int id) {
    if (id < 0) return;
    if (auto* s = GetComponent<BaseSprite>()) s->SetSprite(id);
}

Camera* UIButton::ResolveCamera() {
    if (Camera* c = viewCamera.Get()) return c;
    if (UICamera* ui = UICamera::Find()) return ui->camera();
    return Camera::main();
}

bool UIButton::HitTest(Vector2 screen) {
    Camera* cam = ResolveCamera();
    BoxCollider* box = collider_.Get();
    if (!cam || !box || !box->isActiveAndEnabled()) return false;
    const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    RaycastHit hit;
    // Layers the camera does not draw are left out, so an unseen object cannot block the button.
    const uint32_t mask = cam->cullingMask & LayerMask::DefaultRaycastLayers;
    if (!Physics::Raycast(ray, &hit, Physics::Infinity, mask, QueryTriggerInteraction::Collide)) return false;
    // Hitting something is not enough: another collider in front takes the touch.
    return hit.collider.Get() == box;
}

void UIButton::ScaleTo(float target) {
    // Starts from the present scale, not from an end value, so a finger sliding off halfway
    // through the growth causes no jump.
    scaleFrom_ = scaleNow_;
    scaleTo_ = target;
    scaleClock_ = 0;
    if (scaleTime <= 0) StepScale(0);
}

void UIButton::StepScale(float dt) {
    // Once the target is reached the transform is no longer written.
    if (scaleNow_ == scaleTo_) return;
    scaleClock_ += dt;
    // With scaleTime 0.05 and a target of 1.1, 0.02 seconds give t = 0.4 and a scale of 1.04.
    const float t = scaleTime > 0 ? Mathf::Clamp01(scaleClock_ / scaleTime) : 1.0f;
    scaleNow_ = Mathf::LerpUnclamped(scaleFrom_, scaleTo_, t);
    transform()->SetLocalScale(defaultScale_ * scaleNow_);
}

void UIButton::Release() {
    state_ = State::Idle;
    finger_ = -1;
    ScaleTo(1.0f);
    ShowSprite(upId_);
}

void UIButton::Update() {
    const float dt = Time::UnscaledDeltaTime();
    StepScale(dt);
    switch (state_) {
        case State::Idle: {
            for (int i = 0, n = Input::touchCount(); i < n; ++i) {
                const Touch t = Input::GetTouch(i);
                // Only a touch that begins on the button counts; a finger sliding onto it from
                // elsewhere does not press it.
                if (t.phase != TouchPhase::Began || !HitTest(t.position)) continue;
                state_ = State::Held;
                finger_ = t.fingerId;
                over_ = true;
                ScaleTo(targetScale);
                ShowSprite(downId_);
                break;
            }
            break;
        }
        case State::Held: {
            bool found = false;
            for (int i = 0, n = Input::touchCount(); i < n; ++i) {
                const Touch t = Input::GetTouch(i);
                // Other fingers are ignored until the one that started the press is done.
                if (t.fingerId != finger_) continue;
                found = true;
                if (t.phase == TouchPhase::Canceled) {
                    Release();
                } else if (t.phase == TouchPhase::Ended) {
                    if (HitTest(t.position)) {
                        // The button stays enlarged through the wait, since Release scales it back
                        // only when the time is up.
                        state_ = State::Waiting;
                        wait_ = pressedWaitTime;
                        ShowSprite(pressedId_);
                    } else {
                        Release();
                    }
                } else {
                    const bool over = HitTest(t.position);
                    // Acts only on crossing the edge; calling ScaleTo every frame would keep
                    // restarting the animation clock.
                    if (over != over_) {
                        over_ = over;
                        ScaleTo(over ? targetScale : 1.0f);
                        ShowSprite(over ? downId_ : upId_);
                    }
                }
                break;
            }
            if (!found) Release();  // the touch went away without an end
            break;
        }
        case State::Waiting: {
            // Touches are not looked at in this state, so a second tap during the wait cannot send
            // the message twice.
            wait_ -= dt;
            if (wait_ > 0) break;
            // Comes before the message, so the button is already Idle when the receiver runs and
            // no member needs touching afterwards.
            Release();
            // Last: the receiver may hide or destroy this very button.
            if (GameObject* target = targetObject.Get(); target && !messageName.empty()) SendMessage(target, messageName);
            break;
        }
    }
}

}  // namespace eng
