/*
 * Moves a roller after the finger at a limited speed and collects the bits its drum passes over.
 * CreateObject scatters the bits and puts the roller at rest; Update steps at_ toward the finger,
 * turns the drum and tests the bits along the path just travelled. rolling_ marks a stroke under
 * way: its first frame moves the roller but collects nothing, and lifting or leaving the field
 * ends it.
 */
#include "game/minigame/types/LintRollerGame.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {
constexpr float kRest = -4.4f;  // where the roller waits, below the sweater
}

void LintRollerGame::CreateObject() {
    MiniGameBase::CreateObject();
    const auto spots = ScatterPoints(Rng(), sweater, static_cast<int>(objectList.size()), 0.55f);
    for (size_t i = 0; i < objectList.size(); ++i) {
        MiniGameObjectBase* bit = objectList[i].Get();
        if (!bit) continue;
        bit->transform()->SetLocalPosition({spots[i].x, 0.02f, spots[i].y});
        bit->ApplyRandomPlacement();
    }
    at_ = {0, kRest};
    rolling_ = false;
    if (roller) roller->transform()->SetLocalPosition({at_.x, 0, at_.y});
}

bool LintRollerGame::UnderDrum(eng::Vector2 point, eng::Vector2 at) const {
    // The contact area is a box along the field's axes, edges included, because the roller is not
    // turned toward its path.
    return std::fabs(point.x - at.x) <= halfWidth && std::fabs(point.y - at.y) <= halfDepth;
}

void LintRollerGame::Update() {
    MiniGameBase::Update();
    if (!IsPlaying()) return;
    eng::Vector3 finger;
    if (FingerPhase() == Finger::None || FingerPhase() == Finger::Up || !FingerOnField(&finger)) {
        rolling_ = false;
        return;
    }
    const eng::Vector2 from = at_;
    // At 14 units per second the roller covers at most about 0.23 units in a frame of 1/60 second,
    // so it trails a faster finger.
    const eng::Vector2 to = StepToward(at_, Flat(finger), maxSpeed * eng::Time::DeltaTime());
    at_ = to;
    if (eng::GameObject* r = roller.Get()) r->transform()->SetLocalPosition({to.x, 0, to.y});
    // The drum turns with the distance rolled up or down the sweater.
    if (eng::GameObject* d = drum.Get()) {
        eng::Vector3 e = d->transform()->LocalEulerAngles();
        // Distance divided by 0.3, as the drum's radius, gives radians: rolling 0.3 units turns it
        // one radian, about 57 degrees.
        e.x += (to.y - from.y) / 0.3f * eng::Mathf::Rad2Deg;
        d->transform()->SetLocalEulerAngles(e);
    }
    if (!rolling_) {
        rolling_ = true;
        return;
    }
    // The drum sweeps the band between where it was and where it is.
    const float travel = glm::length(to - from);
    // Samples lie at most 0.8 * 0.32 = 0.256 apart, less than the 0.64 depth of the contact band,
    // so neighbouring boxes overlap and no bit slips between them. A travel of 0.6 gives 3 steps.
    // The minimum of 1 keeps the division below valid when the roller stands still.
    const int steps = std::max(1, static_cast<int>(std::ceil(travel / (halfDepth * 0.8f))));
    for (auto& o : objectList) {
        MiniGameObjectBase* bit = o.Get();
        if (!bit || bit->IsDone()) continue;
        // Read before the bit is attached to the drum, since its local position is relative to the
        // drum after that.
        const eng::Vector2 p = Flat(bit->transform()->LocalPosition());
        bool hit = false;
        for (int s = 0; s <= steps && !hit; ++s) hit = UnderDrum(p, from + (to - from) * (static_cast<float>(s) / steps));
        if (!hit) continue;
        // It sticks to the drum and rolls away with it.
        if (eng::GameObject* d = drum.Get()) {
            bit->transform()->SetParent(d->transform(), true);
            eng::Tween::Scale(bit->transform(), bit->transform()->LocalScale() * 0.6f, 0.2f);
        }
        CountDone(bit, {p.x, 0.2f, p.y});
    }
}

}  // namespace game
