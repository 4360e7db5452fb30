// A floating on-screen joystick: a finger that goes down anywhere on the screen
// (except on an interface control, whose collider a ray through the interface
// camera finds first) plants the stick's base where it landed; dragging moves
// the knob up to `radius` interface units from there, and the stick reads the
// knob's offset as a direction of length 0 to 1. Lifting the finger lets the
// knob spring back: the stick reads zero again. The mouse is finger 0, so it
// works with the mouse in a window too.
//
// Switching the stick's object off (a dialog in front) lets go of its finger;
// a finger already down when it comes back is not taken, only a new one.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {

class Transform;
class UICamera;

class FloatingJoystick : public Behaviour {
public:
    // Interface units the knob travels from the base's centre.
    float radius = 100;
    // Share of the radius below which the stick reads zero.
    float deadZone = 0;
    // The base and the knob (a child of the base); both optional. The base is
    // shown where the finger lands and hidden while nobody holds the stick.
    Ref<Transform> background;
    Ref<Transform> handle;
    // The interface camera the touches are seen through; empty: the first found.
    Ref<UICamera> uiCamera;

    // Before gameplay reads it in the frame.
    static constexpr int EXECUTION_ORDER = -900;
    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    // The knob's offset over the radius: each part -1 to 1, length at most 1.
    Vector2 Direction() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    bool IsHeld() const { return finger_ >= 0; }
    // Where the base was planted, in interface units.
    Vector2 Origin() const { return origin_; }
    // Lets go of the finger; the stick reads zero.
    void Release();

protected:
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    UICamera* ResolveCamera();
    bool OnControl(Vector2 screen);
    void Follow(Vector2 interfacePoint);
    void ShowBase(bool show);

    int finger_ = -1;
    Vector2 origin_{0, 0};
    Vector2 input_{0, 0};
};

}  // namespace eng
