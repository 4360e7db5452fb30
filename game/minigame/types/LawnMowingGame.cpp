/*
 * Steers a mower toward the finger with a limited turn rate and cuts the patches along its way.
 * CreateObject lays out the patches and parks the mower just below the lawn; Update then turns
 * heading_, advances at_ and copies both to the mower object. The move from the old to the new
 * position is handed to the patches, and one whose Rub returns true is counted.
 */
#include "game/minigame/types/LawnMowingGame.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/minigame/kit/CoveragePatch.h"

namespace game {

void LawnMowingGame::CreateObject() {
    MiniGameBase::CreateObject();
    const FieldRect inner{lawn.min + eng::Vector2(maxPatch * 0.45f), lawn.max - eng::Vector2(maxPatch * 0.45f)};
    const auto spots = ScatterPoints(Rng(), inner, static_cast<int>(objectList.size()), maxPatch * 0.85f);
    for (size_t i = 0; i < objectList.size(); ++i)
        if (auto* patch = dynamic_cast<CoveragePatch*>(objectList[i].Get())) {
            // Patches of kind 0 are a quarter smaller: sides of 1.3 to 2.1 become about 0.98 to
            // 1.58.
            const float scale = patch->kind == 0 ? 0.75f : 1.0f;
            patch->Place(spots[i], eng::Vector2(Range(minPatch, maxPatch), Range(minPatch, maxPatch)) * scale);
        }
    at_ = {0, lawn.min.y - 0.4f};
    // A quarter turn from +x points up the lawn, which matches the zero yaw set below.
    heading_ = 1.5708f;
    if (eng::GameObject* m = mower.Get()) {
        m->transform()->SetLocalPosition({at_.x, 0, at_.y});
        m->transform()->SetLocalEulerAngles({0, 0, 0});
    }
}

void LawnMowingGame::Update() {
    MiniGameBase::Update();
    eng::Vector3 finger;
    if (!IsPlaying() || FingerPhase() == Finger::Up || !FingerOnField(&finger)) return;
    const float dt = eng::Time::DeltaTime();
    const eng::Vector2 to = Flat(finger) - at_;
    const float distance = glm::length(to);
    // Close enough: the mower waits where the finger is.
    if (distance < 0.15f) return;
    const float want = std::atan2(to.y, to.x);
    const float maxTurn = turnRate * eng::Mathf::Deg2Rad * dt;
    const float off = std::remainder(want - heading_, 6.2832f);
    heading_ += std::clamp(off, -maxTurn, maxTurn);
    // Pushed toward a spot off to the side, the mower slows down to turn.
    const float pace = speed * std::max(0.15f, std::cos(std::min(std::fabs(off), 1.5708f)));
    const eng::Vector2 was = at_;
    // Capping the step at the distance left keeps a long frame from carrying the mower past the
    // finger.
    at_ += eng::Vector2(std::cos(heading_), std::sin(heading_)) * std::min(pace * dt, distance);
    const FieldRect yard{lawn.min - eng::Vector2(0.5f), lawn.max + eng::Vector2(0.5f)};
    at_.x = std::clamp(at_.x, yard.min.x, yard.max.x);
    at_.y = std::clamp(at_.y, yard.min.y, yard.max.y);
    if (eng::GameObject* m = mower.Get()) {
        m->transform()->SetLocalPosition({at_.x, 0, at_.y});
        m->transform()->SetLocalEulerAngles({0, 90.0f - heading_ * eng::Mathf::Rad2Deg, 0});
    }
    for (auto& o : objectList) {
        auto* patch = dynamic_cast<CoveragePatch*>(o.Get());
        // The IsDone test comes first, so a patch already counted is not rubbed or counted again.
        if (patch && !patch->IsDone() && patch->Rub(was, at_, bladeRadius, 1.0f))
            CountDone(patch, {patch->Centre().x, 0.3f, patch->Centre().y});
    }
}

}  // namespace game
