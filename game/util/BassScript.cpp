/*
 * Starts an endless tween for the body on enabling and turns the wheels by hand in each frame.
 */
#include "game/util/BassScript.h"

#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace game {

void BassScript::OnEnable() {
    // Without this, each new enabling would add another endless tween to the last.
    eng::Tween::Kill(gameObject());
    eng::Tween::LocalMoveY(transform(), transform()->LocalPosition().y - 0.005f, 0.2f)
        .SetEase(eng::Ease::Shake)
        .SetLoops(-1, eng::LoopType::PingPong);
}

void BassScript::Update() {
    // A frame of 0.02 s turns the wheels by 400 * 0.02 = 8 degrees.
    const float turn = WHEEL_SPEED * eng::Time::DeltaTime();
    for (const auto& w : wheelObjs)
        if (eng::GameObject* wheel = w.Get()) wheel->transform()->Rotate({turn, 0, 0}, eng::Space::Self);
}

}  // namespace game
