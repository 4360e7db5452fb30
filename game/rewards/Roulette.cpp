/*
 * Swings an arrow back and forth, 3 degrees a frame, and turns the direction from startTarget to
 * endTarget into a multiplier. Update reverses at the ends of the swing until stopFlg freezes it;
 * CheckResult reads the same angle.
 */
#include "game/rewards/Roulette.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace game {

float Roulette::GetAngle(float startX, float startY, float targetX, float targetY) {
    return std::atan2(targetY - startY, targetX - startX) * 57.29578f;
}

int Roulette::MultiplierFor(float angle) {
    if (angle <= 20) return 5;
    if (angle <= 57) return 4;
    if (angle <= 123) return 3;
    return 2;
}

float Roulette::Angle() const {
    // A missing target counts as angle 0, which MultiplierFor answers with 5.
    if (!startTarget || !endTarget) return 0;
    const eng::Vector3 s = startTarget->transform()->Position();
    const eng::Vector3 t = endTarget->transform()->Position();
    return GetAngle(s.x, s.y, t.x, t.y);
}

int Roulette::CheckResult() const { return MultiplierFor(Angle()); }

void Roulette::Update() {
    if (stopFlg || !arrow) return;
    const float angle = Angle();
    if (plusFlg) {
        arrow->transform()->Rotate({0, 0, -3});
        if (angle >= -5 && angle <= 5) plusFlg = false;
    } else {
        arrow->transform()->Rotate({0, 0, 3});
        // Angles wrap from 180 to -180, so the second test catches an arrow just past the left
        // end.
        if (angle >= 170 || angle <= -175) plusFlg = true;
    }
}

}  // namespace game
