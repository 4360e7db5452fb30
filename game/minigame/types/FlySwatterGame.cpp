/*
 * Moves the flies over the table, turns a tap into a slam that lands after slamTime seconds, and
 * counts the flies under it at that moment. Update runs Wander for flies not yet done, then either
 * counts down a slam in progress or looks for a new tap. slamLeft_ links the two: above zero it
 * blocks further taps, and when it runs out Impact measures from the spot kept in slamAt_. Dodges
 * are decided once, at the tap, and flown by Wander over the frames that follow.
 */
#include "game/minigame/types/FlySwatterGame.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace game {

eng::Vector2 Fly::At() const { return Flat(transform()->LocalPosition()); }

eng::Vector2 Fly::Velocity() const {
    if (dartTime > 0) return dart;
    return {std::cos(heading) * speed, std::sin(heading) * speed};
}

void FlySwatterGame::CreateObject() {
    MiniGameBase::CreateObject();
    const auto spots = ScatterPoints(Rng(), table, static_cast<int>(objectList.size()), 1.0f);
    for (size_t i = 0; i < objectList.size(); ++i) {
        auto* fly = dynamic_cast<Fly*>(objectList[i].Get());
        if (!fly) continue;
        fly->transform()->SetLocalPosition({spots[i].x, 0.35f, spots[i].y});
        fly->heading = fly->turnTarget = Range(0.0f, 6.2832f);
        fly->hoverPhase = Range(0.0f, 6.2832f);
    }
    slamLeft_ = 0;
    if (swatter) swatter->SetActive(false);
}

void FlySwatterGame::Wander(Fly& fly, float dt) {
    eng::Vector2 p = fly.At();
    if (fly.dartTime > 0) {
        fly.dartTime -= dt;
        p += fly.dart * dt;
    } else {
        // Now and then a new idea of where to go; always away from the edges.
        if (Range(0.0f, 1.0f) < dt * 0.8f) fly.turnTarget = fly.heading + Range(-2.0f, 2.0f);
        const eng::Vector2 c = table.Centre();
        const bool nearEdge = p.x < table.min.x + 0.4f || p.x > table.max.x - 0.4f || p.y < table.min.y + 0.4f ||
                              p.y > table.max.y - 0.4f;
        // Near an edge this replaces a random target chosen just above, so the fly keeps turning
        // toward the centre until it has left the margin.
        if (nearEdge) fly.turnTarget = std::atan2(c.y - p.y, c.x - p.x);
        // The remainder gives the shorter way round: from heading 3.0 to target -3.0 the
        // difference of -6.0 becomes about +0.28.
        float turn = std::remainder(fly.turnTarget - fly.heading, 6.2832f);
        turn = std::clamp(turn, -fly.turnRate * dt, fly.turnRate * dt);
        fly.heading += turn;
        p += eng::Vector2(std::cos(fly.heading), std::sin(fly.heading)) * (fly.speed * dt);
    }
    p.x = std::clamp(p.x, table.min.x, table.max.x);
    p.y = std::clamp(p.y, table.min.y, table.max.y);
    fly.hoverPhase += dt * 9.0f;
    fly.transform()->SetLocalPosition({p.x, 0.35f + 0.06f * std::sin(fly.hoverPhase), p.y});
    // Heading runs from +x toward +y of the field, while yaw runs the other way from straight up:
    // heading 0 gives 90 degrees, heading 1.5708 gives about 0.
    fly.transform()->SetLocalEulerAngles({0, 90.0f - fly.heading * eng::Mathf::Rad2Deg, 0});
}

void FlySwatterGame::Update() {
    MiniGameBase::Update();
    if (!Shown()) return;
    const float dt = eng::Time::DeltaTime();
    // The flies move before the countdown below, so an impact in this frame tests their newest
    // positions.
    for (auto& o : objectList)
        if (auto* fly = dynamic_cast<Fly*>(o.Get()); fly && !fly->IsDone()) Wander(*fly, dt);

    if (slamLeft_ > 0) {
        slamLeft_ -= dt;
        if (slamLeft_ <= 0) Impact();
        return;
    }
    if (!IsPlaying() || FingerPhase() != Finger::Down) return;
    eng::Vector3 at;
    if (!FingerOnField(&at)) return;
    slamAt_ = Flat(at);
    slamLeft_ = slamTime;
    if (eng::GameObject* s = swatter.Get()) {
        s->SetActive(true);
        // The lift started by the last Impact may still be waiting or running, and would pull
        // against the new drop.
        eng::Tween::Kill(s);
        s->transform()->SetLocalPosition({slamAt_.x, 1.6f, slamAt_.y});
        eng::Tween::LocalMoveY(s->transform(), 0.05f, slamTime).SetEase(eng::Ease::InQuad);
    }
    // The flies near the spot see it coming.
    for (auto& o : objectList) {
        auto* fly = dynamic_cast<Fly*>(o.Get());
        if (!fly || fly->IsDone() || fly->dodgesLeft <= 0) continue;
        const eng::Vector2 away = fly->At() - slamAt_;
        const float d = glm::length(away);
        if (d > alertRadius || Range(0.0f, 1.0f) > fly->dodgeChance) continue;
        fly->dodgesLeft--;
        // A fly right under the finger has no direction to flee in, so it takes +x, which also
        // avoids a division by almost zero.
        const eng::Vector2 dir = d > 1e-3f ? away / d : eng::Vector2(1, 0);
        // The dart covers dodgeDistance in the time the swatter needs: 1.1 / 0.09 is about 12.2
        // units per second. That carries a fly past the 0.6 swatRadius unless the table's edge
        // stops it.
        fly->dart = dir * (dodgeDistance / slamTime);
        fly->dartTime = slamTime;
        fly->heading = fly->turnTarget = std::atan2(dir.y, dir.x);
    }
}

void FlySwatterGame::Impact() {
    slamLeft_ = 0;
    for (auto& o : objectList) {
        auto* fly = dynamic_cast<Fly*>(o.Get());
        if (!fly || fly->IsDone() || glm::length(fly->At() - slamAt_) > swatRadius) continue;
        // Flattened where it was hit.
        eng::Transform* t = fly->transform();
        t->SetLocalPosition({fly->At().x, 0.03f, fly->At().y});
        t->SetLocalScale(t->LocalScale() * eng::Vector3(1.3f, 0.25f, 1.3f));
        CountDone(fly, {fly->At().x, 0.1f, fly->At().y});
    }
    if (eng::GameObject* s = swatter.Get())
        eng::Tween::LocalMoveY(s->transform(), 1.6f, 0.18f).SetDelay(0.08f).SetEase(eng::Ease::OutQuad);
}

}  // namespace game
