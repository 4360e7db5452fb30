/*
 * Drifts leaves over the water and lets a net that follows the finger skim them out. Update takes
 * the net's move for the frame, from its last position to at_, and derives its speed from that. A
 * leaf close to this path is counted if the net is fast enough and pushed away if not; the rest
 * just drift. held_ tells a continued sweep from a net newly put down, and the leaves go on
 * drifting when no finger is on the field.
 */
#include "game/minigame/types/PoolCleaningGame.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace game {

void PoolCleaningGame::CreateObject() {
    MiniGameBase::CreateObject();
    const auto spots = ScatterPoints(Rng(), water, static_cast<int>(objectList.size()), 0.8f);
    for (size_t i = 0; i < objectList.size(); ++i) {
        auto* leaf = dynamic_cast<FloatingLeaf*>(objectList[i].Get());
        if (!leaf) continue;
        leaf->transform()->SetLocalPosition({spots[i].x, 0, spots[i].y});
        leaf->ApplyRandomPlacement();
        const float a = Range(0.0f, 6.2832f);
        leaf->velocity = eng::Vector2(std::cos(a), std::sin(a)) * (drift * Range(0.5f, 1.0f));
        leaf->spin = Range(-30.0f, 30.0f);
        leaf->bobPhase = Range(0.0f, 6.2832f);
    }
    at_ = {0, water.min.y - 1.0f};
    held_ = false;
    if (eng::GameObject* n = net.Get()) n->transform()->SetLocalPosition({at_.x, 0.05f, at_.y});
}

void PoolCleaningGame::Update() {
    MiniGameBase::Update();
    if (!Shown()) return;
    const float dt = eng::Time::DeltaTime();
    eng::Vector3 finger;
    const bool on = IsPlaying() && FingerPhase() != Finger::Up && FingerOnField(&finger);
    const eng::Vector2 was = at_;
    if (on) {
        at_ = Flat(finger);
        // A net put down somewhere new has not moved yet.
        if (!held_) {
            // Ending the frame here keeps the jump from the old position to the finger from
            // counting as a very fast sweep; the next frame measures from this spot.
            held_ = true;
            return;
        }
    }
    held_ = on;
    // Measured over a single frame: at 1/60 second, the 2.2 needed to skim is a move of about
    // 0.037 units. A zero dt counts as standing still.
    const float netSpeed = on && dt > 0 ? glm::length(at_ - was) / dt : 0.0f;
    if (eng::GameObject* n = net.Get()) n->transform()->SetLocalPosition({at_.x, 0.05f, at_.y});

    for (auto& o : objectList) {
        auto* leaf = dynamic_cast<FloatingLeaf*>(o.Get());
        if (!leaf || leaf->IsDone()) continue;
        eng::Vector2 p = Flat(leaf->transform()->LocalPosition());
        if (on) {
            // Within the net's sweep this frame?
            const float d = DistanceToSegment(p, was, at_);
            if (d <= netRadius) {
                if (netSpeed >= skimSpeed) {
                    eng::Tween::LocalMove(leaf->transform(), {at_.x, 0.4f, at_.y}, 0.15f);
                    eng::Tween::Scale(leaf->transform(), eng::Vector3(0.1f), 0.15f);
                    CountDone(leaf, {at_.x, 0.2f, at_.y});
                    // Skipping the drift below leaves the position to the tween.
                    continue;
                }
                // Too slow: the water carries the leaf off in front of the net.
                const eng::Vector2 away = p - at_;
                const float len = glm::length(away);
                // A leaf exactly at the net's centre has no direction to be pushed in, so it is
                // left alone.
                if (len > 1e-4f) leaf->velocity += away / len * (6.0f * dt);
            }
        }
        // Back toward the water's own drift, turning off the walls.
        const float speed = glm::length(leaf->velocity);
        // Only speed above drift fades, by about 1.5 per second, and it never falls below drift.
        // At speed 1 and 1/60 second the factor is 0.975; a long frame would make the second term
        // negative, but drift / speed then takes over and keeps the direction.
        if (speed > drift) leaf->velocity *= std::max(drift / speed, 1.0f - 1.5f * dt);
        p += leaf->velocity * dt;
        if (p.x < water.min.x || p.x > water.max.x) leaf->velocity.x = -leaf->velocity.x;
        if (p.y < water.min.y || p.y > water.max.y) leaf->velocity.y = -leaf->velocity.y;
        p.x = std::clamp(p.x, water.min.x, water.max.x);
        p.y = std::clamp(p.y, water.min.y, water.max.y);
        leaf->bobPhase += dt * 2.0f;
        leaf->transform()->SetLocalPosition({p.x, 0.02f * std::sin(leaf->bobPhase), p.y});
        eng::Vector3 e = leaf->transform()->LocalEulerAngles();
        e.y += leaf->spin * dt;
        leaf->transform()->SetLocalEulerAngles(e);
    }
}

}  // namespace game
