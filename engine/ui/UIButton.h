// An interface button: a box collider on the "UI" layer that a touch finds by a
// ray through the interface camera. A finger that goes down on it scales the
// object up to targetScale over scaleTime; lifting the finger over it shows the
// pressed picture and, pressedWaitTime later, sends messageName to
// targetObject (see engine/scene/Messages.h) and scales back. Lifting it
// elsewhere only scales back. The press runs on real time, so buttons keep
// working while the game's clock is stopped.
//
// The up, down and pressed picture names swap the sprite on the same object
// for each state; an empty name leaves the picture alone.
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {

class BaseSprite;
class BoxCollider;
class Camera;
class GameObject;

class UIButton : public Behaviour {
public:
    Ref<GameObject> targetObject;
    std::string messageName;
    std::string buttonUpSprite;
    std::string buttonDownSprite;
    std::string buttonPressedSprite;
    float targetScale = 1.1f;
    float scaleTime = 0.05f;       // seconds
    float pressedWaitTime = 0.3f;  // seconds from release to the message
    // The camera the touches are seen through; empty: the interface camera.
    Ref<Camera> viewCamera;

    // Looks the picture names up again in the sprite's atlas (after they changed).
    void UpdateSpriteIds();
    // A finger is down on the button, or its message is on the way.
    bool IsPressed() const { return state_ != State::Idle; }
    // True when the screen point (pixels, origin lower left) lands on this
    // button and on nothing in front of it.
    bool HitTest(Vector2 screen);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Idle, Held, Waiting };
    Camera* ResolveCamera();
    void ScaleTo(float target);
    void StepScale(float dt);
    void ShowSprite(int id);
    void Release();

    State state_ = State::Idle;
    int finger_ = -1;
    bool over_ = false;
    float wait_ = 0;
    Vector3 defaultScale_{1, 1, 1};
    float scaleFrom_ = 1, scaleTo_ = 1, scaleNow_ = 1, scaleClock_ = 0;
    int upId_ = -1, downId_ = -1, pressedId_ = -1;
    Ref<BoxCollider> collider_;
};

}  // namespace eng
