#include "game/minigame/types/VacuumCleanerGame.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace game {

void VacuumCleanerGame::CreateObject() {
    MiniGameBase::CreateObject();
    const auto spots = ScatterPoints(Rng(), rug, static_cast<int>(objectList.size()), 0.55f);
    for (size_t i = 0; i < objectList.size(); ++i) {
        auto* bit = dynamic_cast<DustBit*>(objectList[i].Get());
        if (!bit) continue;
        bit->transform()->SetLocalPosition({spots[i].x, 0, spots[i].y});
        bit->velocity = {0, 0};
        bit->ApplyRandomPlacement();
    }
    at_ = {0, rug.min.y - 1.0f};
    sucking_ = false;
    if (eng::GameObject* h = head.Get()) h->transform()->SetLocalPosition({at_.x, 0, at_.y});
}

void VacuumCleanerGame::Update() {
    MiniGameBase::Update();
    if (!Shown()) return;
    const float dt = eng::Time::DeltaTime();
    eng::Vector3 finger;
    sucking_ = IsPlaying() && FingerPhase() != Finger::Up && FingerOnField(&finger);
    if (sucking_) {
        // The head glides after the finger rather than jumping to it.
        at_ = StepToward(at_, Flat(finger), 18.0f * dt);
        if (eng::GameObject* h = head.Get()) {
            h->transform()->SetLocalPosition({at_.x, 0, at_.y});
            // The shake of a running motor.
            h->transform()->SetLocalEulerAngles({0, 4.0f * std::sin(eng::Time::GetTime() * 40.0f), 0});
        }
    }
    for (auto& o : objectList) {
        auto* bit = dynamic_cast<DustBit*>(o.Get());
        if (!bit || bit->IsDone()) continue;
        eng::Vector2 p = Flat(bit->transform()->LocalPosition());
        const eng::Vector2 to = at_ - p;
        const float d = glm::length(to);
        if (sucking_ && d <= nozzleRadius) {
            // In it goes: up the nozzle and gone.
            eng::Tween::LocalMove(bit->transform(), {at_.x, 0.5f, at_.y}, 0.12f);
            eng::Tween::Scale(bit->transform(), eng::Vector3(0.05f), 0.12f);
            CountDone(bit, {at_.x, 0.3f, at_.y});
            continue;
        }
        if (sucking_ && d < suctionRadius) {
            // Stronger the nearer the nozzle, weaker the heavier the bit.
            const float strength = pull * (1.0f + 3.0f * (1.0f - d / suctionRadius)) / bit->weight;
            bit->velocity += to / std::max(d, 1e-4f) * (strength * dt);
        }
        // The rug's pile holds a bit back: it stops soon once the pull is gone.
        bit->velocity *= std::max(0.0f, 1.0f - 3.5f * dt);
        p += bit->velocity * dt;
        p.x = std::clamp(p.x, rug.min.x, rug.max.x);
        p.y = std::clamp(p.y, rug.min.y, rug.max.y);
        eng::Vector3 lp = bit->transform()->LocalPosition();
        bit->transform()->SetLocalPosition({p.x, lp.y, p.y});
    }
}

}  // namespace game
