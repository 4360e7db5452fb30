/*
 * Moves a knob with finger 0 and converts between the knob's world position and a scroll value.
 * Update keeps the hold and slide flags and moves the knob through FollowFinger, while
 * SetKnobValue and GetScrollValue are the two directions of the conversion. GetScrollValue divides
 * by the stored barLength, so UpdateBarLength has to run again whenever an end moves.
 */
#include "game/ui/ScrollBarManager.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/core/TouchManager.h"

namespace game {

float ScrollBarManager::GetScrollValue() const {
    if (!scrollStartAnchor || !knob) return 0;
    const float length = barLength == 0 ? 1.0f : barLength;
    return glm::distance(scrollStartAnchor->Position(), knob->Position()) / length;
}

void ScrollBarManager::SetKnobValue(float _value) {
    if (!scrollStartAnchor || !scrollEndAnchor || !knob) return;
    const eng::Vector3 a = scrollStartAnchor->Position();
    const eng::Vector3 b = scrollEndAnchor->Position();
    // The value is not clamped here: with ends at x 0 and 200, 0.25 gives 50 and 1.2 gives 240,
    // which the clamp in Update later brings back to 200.
    eng::Vector3 p = a + (b - a) * _value;
    p.z = knob->Position().z;
    if (p != knob->Position()) knob->SetPosition(p);
}

void ScrollBarManager::UpdateBarLength() {
    if (scrollStartAnchor && scrollEndAnchor)
        barLength = glm::distance(scrollStartAnchor->Position(), scrollEndAnchor->Position());
}

void ScrollBarManager::FollowFinger(const eng::Vector3& finger) {
    if (!scrollStartAnchor || !scrollEndAnchor || !knob) return;
    const eng::Vector3 a = scrollStartAnchor->Position();
    const eng::Vector3 b = scrollEndAnchor->Position();
    eng::Vector3 p = knob->Position();
    // The start is the lower bound and the end the upper one: with ends at 0 and 200, a finger at
    // 230 puts the knob at 200.
    p.x = std::min(b.x, std::max(a.x, finger.x));
    p.y = std::min(b.y, std::max(a.y, finger.y));
    knob->SetPosition(p);
}

void ScrollBarManager::Update() {
    TouchManager* touch = TouchManager::Instance();
    if (!touch || !knob) return;
    if (touch->CheckTouchDown(0)) {
        if (touch->CheckHitObject(knob->gameObject(), 0)) {
            isKnobTouch = true;
        } else if (background && touch->CheckHitObject(background->gameObject(), 0)) {
            isKnobTouch = true;
            FollowFinger(touch->GetTouchPos(TouchManager::DOWN, 0));
        }
    }
    // Tested after the touch-down, so a press and a lift seen in the same frame leave the knob
    // free.
    if (touch->CheckTouchUp(0)) {
        isKnobTouch = false;
        isKnobSlide = false;
    } else if (isKnobTouch && touch->CheckTouchMove(0) && touch->GetDeltaPos(0) != eng::Vector3(0, 0, 0)) {
        FollowFinger(touch->GetTouchPos(TouchManager::MOVE, 0));
        isKnobSlide = true;
    } else if (isKnobTouch) {
        isKnobSlide = false;
    }
    // The knob never leaves the bar along its length.
    if (scrollStartAnchor && scrollEndAnchor) {
        eng::Vector3 p = knob->Position();
        const float a = scrollStartAnchor->Position().x, b = scrollEndAnchor->Position().x;
        // Takes the ends in either order along x and leaves y and z alone.
        const float x = std::clamp(p.x, std::min(a, b), std::max(a, b));
        if (x != p.x) knob->SetPosition({x, p.y, p.z});
    }
}

}  // namespace game
