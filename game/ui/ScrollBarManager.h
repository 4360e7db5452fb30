// The scroll view's bar: a knob between two end objects. A finger that lands on
// the knob holds it; one that lands on the bar's background holds it too and
// the knob jumps there. A held knob follows the finger between the ends and the
// scroll view moves its content to match; otherwise the knob mirrors where the
// content is. The knob and the background carry colliders for the touch test.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace game {

class ScrollBarManager : public eng::Behaviour {
public:
    // Reads the finger before the scroll view that follows it does.
    static constexpr int EXECUTION_ORDER = -10;

    eng::Ref<eng::Transform> scrollStartAnchor;
    eng::Ref<eng::Transform> scrollEndAnchor;
    eng::Ref<eng::Transform> knob;
    eng::Ref<eng::Transform> background;
    float knobSize = 0;  // scene value; nothing reads it
    // Distance between the two ends, measured before the first frame.
    float barLength = 0;
    bool isKnobTouch = false;
    bool isKnobSlide = false;

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    // Distance from the start end to the knob over the bar's length (0 counts as 1).
    float GetScrollValue() const;
    // Puts the knob at start + (end - start) x value.
    void SetKnobValue(float _value);
    void UpdateBarLength();
    bool GetIsKnobTouch() const { return isKnobTouch; }
    bool GetIsKnobSlide() const { return isKnobSlide; }

protected:
    void Start() override { UpdateBarLength(); }
    void Update() override;

private:
    void FollowFinger(const eng::Vector3& finger);
};

}  // namespace game
