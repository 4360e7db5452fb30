/*
 * Simulates leaves pushed about by a blower under the finger. Each Update first settles whether
 * and where the blower works, then for each leaf not yet done applies push, braking, movement and
 * the yard's edges, in that order. The leaf's velocity carries over between frames, so it slides
 * on after the blower has gone. A slow leaf on the pile is stopped and counted.
 */
#include "game/minigame/types/FallenLeavesGame.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace game {

void FallenLeavesGame::CreateObject() {
    MiniGameBase::CreateObject();
    const auto spots = ScatterPoints(Rng(), scatter, static_cast<int>(objectList.size()), 0.6f);
    for (size_t i = 0; i < objectList.size(); ++i) {
        auto* leaf = dynamic_cast<BlownLeaf*>(objectList[i].Get());
        if (!leaf) continue;
        leaf->transform()->SetLocalPosition({spots[i].x, 0, spots[i].y});
        leaf->ApplyRandomPlacement();
        leaf->velocity = {0, 0};
        leaf->flutter = Range(0.0f, 6.2832f);
    }
    // Just outside the yard until the first touch; BlowerAt answers this place meanwhile.
    at_ = {0, yard.min.y - 1.0f};
    blowing_ = false;
    if (eng::GameObject* b = blower.Get()) b->SetActive(false);
}

void FallenLeavesGame::Update() {
    MiniGameBase::Update();
    if (!Shown()) return;
    const float dt = eng::Time::DeltaTime();
    eng::Vector3 finger;
    // `finger` is read only when this is true, which needs FingerOnField to have been called and
    // to have succeeded.
    blowing_ = IsPlaying() && FingerPhase() != Finger::Up && FingerOnField(&finger);
    if (blowing_) at_ = Flat(finger);
    if (eng::GameObject* b = blower.Get()) {
        b->SetActive(blowing_);
        if (blowing_) b->transform()->SetLocalPosition({at_.x, 0, at_.y});
    }
    for (auto& o : objectList) {
        auto* leaf = dynamic_cast<BlownLeaf*>(o.Get());
        if (!leaf || leaf->IsDone()) continue;
        eng::Vector2 p = Flat(leaf->transform()->LocalPosition());
        if (blowing_) {
            const eng::Vector2 away = p - at_;
            const float d = glm::length(away);
            // The push fades evenly to zero at the radius: with the defaults, a leaf 0.85 away
            // gets half of blowForce, 5 units per second squared. The lower limit avoids dividing
            // by zero for a leaf right under the blower.
            if (d < blowRadius && d > 1e-4f)
                leaf->velocity += away / d * (blowForce * leaf->lightness * (1.0f - d / blowRadius) * dt);
        }
        // The air and the grass brake a sliding leaf.
        leaf->velocity *= std::max(0.0f, 1.0f - 2.5f * dt);
        // Uses the velocity after braking. A 0.02 second frame keeps 95 percent of it, and the
        // floor at 0 stops a very long frame from reversing the leaf.
        p += leaf->velocity * dt;
        // Leaves bounce off the edge at half speed. This has to be tested before the clamp, which
        // would hide that the leaf went past the edge.
        if (p.x < yard.min.x || p.x > yard.max.x) leaf->velocity.x = -0.5f * leaf->velocity.x;
        if (p.y < yard.min.y || p.y > yard.max.y) leaf->velocity.y = -0.5f * leaf->velocity.y;
        p.x = std::clamp(p.x, yard.min.x, yard.max.x);
        p.y = std::clamp(p.y, yard.min.y, yard.max.y);
        // The cap limits the flutter of a hard-blown leaf, whose height is then at most 0.36; the
        // height falls to 0 as the leaf stops.
        const float moving = std::min(glm::length(leaf->velocity), 3.0f);
        leaf->flutter += dt * (2.0f + 6.0f * moving);
        leaf->transform()->SetLocalPosition({p.x, 0.12f * moving * (0.5f + 0.5f * std::sin(leaf->flutter)), p.y});
        if (moving > 0.05f) {
            eng::Vector3 e = leaf->transform()->LocalEulerAngles();
            e.y += 90.0f * moving * dt;
            leaf->transform()->SetLocalEulerAngles(e);
        }
        // Both conditions are needed, so a leaf crossing the pile at speed slides on and isn't
        // counted.
        if (glm::length(leaf->velocity) < restSpeed && OnPile(p)) {
            // Settled on the pile: it stays there.
            leaf->velocity = {0, 0};
            eng::Tween::LocalMoveY(leaf->transform(), 0.25f, 0.2f);
            CountDone(leaf, {p.x, 0.3f, p.y});
        }
    }
}

}  // namespace game
