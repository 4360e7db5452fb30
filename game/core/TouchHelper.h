// Splits the screen into a lower and an upper half and finds double taps in each
// half. In the main game every finger counts for both halves. Nothing is
// reported while a screen change pauses the game.
#pragma once

#include <array>

#include "engine/math/Math.h"
#include "game/core/SingletonCustom.h"
#include "game/core/TouchManager.h"

namespace game {

class TouchHelper : public SingletonCustom<TouchHelper> {
public:
    enum TouchType : int { BOTTOM = 0, TOP = 1 };
    // Slots examined, and halves covered by the double-tap arrays.
    static constexpr int TOUCH_MAX = 2;
    static constexpr float DOUBLE_TAP_CHECK_TIME = 0.2f;  // seconds
    // After the touch manager's refresh, before gameplay.
    static constexpr int EXECUTION_ORDER = TouchManager::EXECUTION_ORDER + 1;

    eng::Vector2 screenSize{0, 0};  // pixels
    std::array<float, TOUCH_MAX> arrayPrevTouchTime{};
    std::array<bool, TOUCH_MAX> arrayStartDoubleTap{};
    std::array<bool, TOUCH_MAX> arrayIsDoubleTap{};

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    bool IsTouchInput() const;
    // The engine's touch count, not capped.
    int GetTouchCount() const;
    // Screen point (pixels, z = 0) of the first touch in that half, else of the
    // first touch; the zero vector when there is no touch at all.
    eng::Vector3 GetTouchPos(TouchType _type) const;
    bool CheckTouchDown(TouchType _type) const;
    // The half is still the one the touch went down in.
    bool CheckTouchUp(TouchType _type) const;
    // True once per double tap in that half.
    bool CheckDoubleTouch(TouchType _type);

protected:
    void Awake() override;
    void Update() override;

private:
    bool CheckTouchPhase(TouchType _type, TouchManager::TOUCH_TYPE phase) const;
};

}  // namespace game
