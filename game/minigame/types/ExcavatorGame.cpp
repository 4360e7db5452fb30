/*
 * Drives an excavator arm held as an angle and a reach around a fixed pivot. Each Update steers
 * both toward the finger, tips the load if the finger has just let go, poses the arm, and then
 * goes through the rocks to carry or scoop them. The bucket's position always comes from angle_
 * and reach_ through BucketAt, so the arm, the scooping and the tipping agree. A rock's inBucket
 * flag links the steps: scooping sets it, Release clears it, and Load sums the rocks that have it.
 */
#include "game/minigame/types/ExcavatorGame.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace game {

void ExcavatorGame::CreateObject() {
    MiniGameBase::CreateObject();
    const auto spots = ScatterPoints(Rng(), site, static_cast<int>(objectList.size()), 0.7f);
    for (size_t i = 0; i < objectList.size(); ++i) {
        auto* rock = dynamic_cast<Rock*>(objectList[i].Get());
        if (!rock) continue;
        rock->inBucket = false;
        rock->transform()->SetLocalPosition({spots[i].x, 0, spots[i].y});
        rock->ApplyRandomPlacement();
    }
    // A quarter turn from +x, so the arm starts out pointing along +z.
    angle_ = 1.5708f;
    reach_ = minReach + 0.6f;
    lowered_ = false;
    PoseArm();
}

eng::Vector2 ExcavatorGame::BucketAt() const {
    return pivot + eng::Vector2(std::cos(angle_), std::sin(angle_)) * reach_;
}

int ExcavatorGame::Load() const {
    int n = 0;
    for (const auto& o : objectList)
        if (const auto* rock = dynamic_cast<const Rock*>(o.Get()); rock && rock->inBucket) n += rock->load;
    return n;
}

void ExcavatorGame::PoseArm() {
    // The angle runs from +x toward +z, while yaw 0 faces +z and turns the other way, hence the
    // subtraction: 1.5708 radians gives yaw 0.
    const float yaw = 90.0f - angle_ * eng::Mathf::Rad2Deg;
    if (eng::GameObject* c = cab.Get()) {
        c->transform()->SetLocalPosition({pivot.x, 0, pivot.y});
        c->transform()->SetLocalEulerAngles({0, yaw, 0});
    }
    const eng::Vector2 b = BucketAt();
    const float height = lowered_ ? 0.25f : 1.1f;
    if (eng::GameObject* arm = boom.Get()) {
        // Placed halfway and scaled along z by the reach, so a boom model one unit long spans from
        // pivot to bucket.
        const eng::Vector2 mid = (pivot + b) * 0.5f;
        arm->transform()->SetLocalPosition({mid.x, 0.9f + height * 0.4f, mid.y});
        arm->transform()->SetLocalEulerAngles({0, yaw, 0});
        arm->transform()->SetLocalScale({1, 1, reach_});
    }
    if (eng::GameObject* bk = bucket.Get()) {
        bk->transform()->SetLocalPosition({b.x, height, b.y});
        bk->transform()->SetLocalEulerAngles({0, yaw, 0});
    }
}

void ExcavatorGame::Release() {
    const eng::Vector2 b = BucketAt();
    // Tested once for the bucket's centre, before any spread, so the whole load goes either into
    // the bed or onto the ground.
    const bool overTruck = truckBed.Contains(b);
    int k = 0;
    for (auto& o : objectList) {
        auto* rock = dynamic_cast<Rock*>(o.Get());
        if (!rock || !rock->inBucket) continue;
        rock->inBucket = false;
        const eng::Vector2 spread{Range(-0.35f, 0.35f), Range(-0.35f, 0.35f)};
        if (overTruck) {
            // Tipped into the bed: it stays in the truck.
            eng::Vector2 at = b + spread;
            // The random spread could carry a rock over the side, so it is held 0.3 inside the
            // bed: with the default bed, x stays within 1.45 to 2.45.
            at.x = std::clamp(at.x, truckBed.min.x + 0.3f, truckBed.max.x - 0.3f);
            at.y = std::clamp(at.y, truckBed.min.y + 0.3f, truckBed.max.y - 0.3f);
            eng::Tween::LocalMove(rock->transform(), {at.x, 0.75f + 0.1f * static_cast<float>(k++), at.y}, 0.3f)
                .SetEase(eng::Ease::InQuad);
            CountDone(rock, {at.x, 1.0f, at.y});
        } else {
            const eng::Vector2 at = b + spread;
            eng::Tween::LocalMove(rock->transform(), {at.x, 0, at.y}, 0.3f).SetEase(eng::Ease::InQuad);
        }
    }
}

void ExcavatorGame::Update() {
    MiniGameBase::Update();
    if (!Shown()) return;
    const float dt = eng::Time::DeltaTime();
    eng::Vector3 finger;
    const bool held = IsPlaying() && FingerPhase() != Finger::Up && FingerOnField(&finger);
    if (held) {
        const eng::Vector2 to = Flat(finger) - pivot;
        const float wantAngle = std::atan2(to.y, to.x);
        const float wantReach = std::clamp(glm::length(to), minReach, maxReach);
        const float maxTurn = slewSpeed * eng::Mathf::Deg2Rad * dt;
        // The remainder picks the shorter way round: from 3.0 to -3.0 the plain difference is
        // -6.0, but the arm turns by about +0.28. The clamp then limits it to this frame's share
        // of slewSpeed.
        angle_ += std::clamp(std::remainder(wantAngle - angle_, 6.2832f), -maxTurn, maxTurn);
        reach_ += std::clamp(wantReach - reach_, -reachSpeed * dt, reachSpeed * dt);
    }
    // lowered_ still holds last frame's state here, so this catches the moment of letting go and
    // must come before the assignment below. It also fires when play ends with the finger still
    // down.
    if (lowered_ && !held) Release();
    lowered_ = held;
    PoseArm();

    const eng::Vector2 b = BucketAt();
    // Summed once and then raised with each scoop, so several rocks taken in the same frame still
    // respect the capacity.
    int load = Load();
    // Where the rocks ride in the bucket, one slot each.
    static const eng::Vector2 kSlots[6] = {{0, 0}, {0.22f, 0.08f}, {-0.22f, 0.08f}, {0, 0.2f}, {0.2f, -0.15f}, {-0.2f, -0.15f}};
    int slot = 0;
    for (auto& o : objectList) {
        auto* rock = dynamic_cast<Rock*>(o.Get());
        // Counted rocks are left alone; otherwise they could be scooped out of the truck again.
        if (!rock || rock->IsDone()) continue;
        if (rock->inBucket) {
            const float lift = lowered_ ? 0.35f : 1.2f;
            // slot is raised here before the height uses it, so the first two rocks ride at `lift`
            // and the third to fifth 0.05 higher. The modulo reuses places beyond six.
            const eng::Vector2 at = b + kSlots[slot++ % 6];
            rock->transform()->SetLocalPosition({at.x, lift + 0.05f * static_cast<float>(slot / 3), at.y});
            continue;
        }
        if (!lowered_ || eng::Tween::IsTweening(rock)) continue;
        // Skips just this rock, as a smaller one later in the list may fit: with 2 of 3 filled, a
        // load of 2 is passed over and a load of 1 is taken.
        if (load + rock->load > capacity) continue;
        if (glm::length(Flat(rock->transform()->LocalPosition()) - b) <= bucketRadius) {
            rock->inBucket = true;
            load += rock->load;
        }
    }
}

}  // namespace game
