// The swinging pointer of the double-coins offers: it sweeps back and forth
// across the upper half circle, 3 degrees a frame, until it is stopped; where
// it stands then sets the coin multiplier, x5 at the right end down to x2 at
// the left.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class Roulette : public eng::Behaviour {
public:
    // The pointer's direction runs from startTarget to endTarget; arrow turns
    // about its own z axis.
    eng::Ref<eng::GameObject> startTarget, endTarget, arrow;
    bool plusFlg = true;  // turning clockwise
    bool stopFlg = false;

    void Show() { stopFlg = false; }
    void Stop() { stopFlg = true; }
    // The multiplier where the pointer stands: 5, 4, 3 or 2.
    int CheckResult() const;
    // The pointer's direction in degrees, -180 to 180 (0 points right).
    float Angle() const;

    // Degrees of the direction from start to target.
    static float GetAngle(float startX, float startY, float targetX, float targetY);
    // The multiplier of a pointer at `angle` degrees.
    static int MultiplierFor(float angle);

protected:
    void Update() override;
};

}  // namespace game
