/*
 * Turns a grab, swing and release into a throw, and slides thrown garments over the floor until
 * they reach the drum or stop. Update moves the flying garments first, whenever the game is shown,
 * and handles the finger after that, during play. Down puts a garment in held_, Held moves it and
 * records trail_, and Up turns the trail into a velocity and sets flying. The slide takes over
 * from the next frame, and ends with CountDone at the door, or with Settle or a plain stop when
 * the speed is gone.
 */
#include "game/minigame/types/LaundryGame.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {
// Frames of the held garment's path that set the throw's speed.
constexpr size_t kTrail = 4;
}  // namespace

void LaundryGame::CreateObject() {
    MiniGameBase::CreateObject();
    const FieldRect inner{basket.min + eng::Vector2(0.4f), basket.max - eng::Vector2(0.4f)};
    const auto spots = ScatterPoints(Rng(), inner, static_cast<int>(objectList.size()), 0.5f);
    for (size_t i = 0; i < objectList.size(); ++i) {
        auto* g = dynamic_cast<Garment*>(objectList[i].Get());
        if (!g) continue;
        // Heights repeat as 0, 0.05, 0.1 and 0.15, so neighbours in the list that overlap do not
        // lie at the same level.
        g->transform()->SetLocalPosition({spots[i].x, 0.05f * static_cast<float>(i % 4), spots[i].y});
        g->ApplyRandomPlacement();
        g->velocity = {0, 0};
        g->flying = false;
    }
    held_.Reset();
    trail_.clear();
}

void LaundryGame::Settle(Garment& g) {
    // Back into the basket for another try.
    g.flying = false;
    // With flying cleared, the slide in Update skips this garment and no longer overwrites the
    // position that the tween below sets.
    g.velocity = {0, 0};
    const eng::Vector2 back{Range(basket.min.x + 0.5f, basket.max.x - 0.5f), Range(basket.min.y + 0.4f, basket.max.y - 0.6f)};
    eng::Tween::LocalMove(g.transform(), {back.x, 0.1f, back.y}, 0.45f).SetEase(eng::Ease::OutQuad);
}

void LaundryGame::Update() {
    MiniGameBase::Update();
    if (!Shown()) return;
    const float dt = eng::Time::DeltaTime();

    for (auto& o : objectList) {
        auto* g = dynamic_cast<Garment*>(o.Get());
        if (!g || g->IsDone() || !g->flying) continue;
        eng::Vector2 p = Flat(g->transform()->LocalPosition());
        const float speed = glm::length(g->velocity);
        // Speed falls evenly and stops at zero rather than reversing. With friction 5, the 4.2
        // units from the basket's upper edge to frontLine need a throw of about 6.5 units per
        // second (the root of 2 * 5 * 4.2).
        const float slowed = std::max(0.0f, speed - friction * dt);
        g->velocity = speed > 0 ? g->velocity * (slowed / speed) : g->velocity;
        p += g->velocity * dt;
        // Off the side walls.
        if (p.x < room.min.x || p.x > room.max.x) g->velocity.x = -0.6f * g->velocity.x;
        // Clamping puts the garment on the wall itself, which the strict tests above do not count
        // as outside, so the bounce is not reversed again in the next frame.
        p.x = std::clamp(p.x, room.min.x, room.max.x);
        p.y = std::clamp(p.y, room.min.y, room.max.y);
        g->transform()->SetLocalPosition({p.x, 0.1f, p.y});
        if (p.y >= frontLine) {
            if (std::fabs(p.x - doorCentre.x) <= doorRadius) {
                // Through the open door into the drum.
                g->flying = false;
                eng::Tween::LocalMove(g->transform(), {doorCentre.x, 0.6f, doorCentre.y}, 0.2f);
                eng::Tween::Scale(g->transform(), eng::Vector3(0.2f), 0.2f);
                if (eng::GameObject* w = washer.Get()) eng::Tween::PunchScale(w->transform(), {0.06f, 0.06f, 0.06f}, 0.3f, 6);
                CountDone(g, {doorCentre.x, 0.8f, doorCentre.y});
                continue;
            }
            // Off the machine's side: it drops back onto the floor.
            p.y = frontLine;
            // Taking the absolute value first makes the rebound point away from the machine,
            // whatever sign the velocity had.
            g->velocity.y = -0.3f * std::fabs(g->velocity.y);
            g->transform()->SetLocalPosition({p.x, 0.1f, p.y});
        }
        if (glm::length(g->velocity) <= 0.01f) {
            // Short of the machine: back into the basket, unless it is there already.
            if (basket.Contains(p)) g->flying = false;
            else Settle(*g);
        }
    }

    if (!IsPlaying()) return;
    eng::Vector3 at;
    const bool on = FingerOnField(&at);
    const eng::Vector2 now = Flat(at);
    // This is the garment held before this frame's finger event. Up resets held_ and goes on using
    // this pointer, while Down must read held_ again to see its new pick.
    Garment* held = held_.Get();
    switch (FingerPhase()) {
        case Finger::Down: {
            if (!on) break;
            // Only from the basket, and not one already in the air.
            held_ = dynamic_cast<Garment*>(NearestObject(now, pickRadius, [this](const MiniGameObjectBase& o) {
                const auto* g = dynamic_cast<const Garment*>(&o);
                return g && !g->flying && basket.Contains(Flat(g->transform()->LocalPosition()));
            }));
            // Keeping the offset between garment and finger stops the garment from jumping to the
            // finger's centre when grabbed.
            if (Garment* g = held_.Get()) grip_ = Flat(g->transform()->LocalPosition()) - now;
            trail_.clear();
            if (Garment* g = held_.Get()) {
                // A garment on its way back from Settle can be caught once it is over the basket;
                // its tween would otherwise keep pulling it from the hand.
                eng::Tween::Kill(g->gameObject());
                trail_.push_back(Flat(g->transform()->LocalPosition()));
            }
            break;
        }
        case Finger::Held:
            if (held && on) {
                // The hand stays over the basket.
                eng::Vector2 p = now + grip_;
                p.x = std::clamp(p.x, basket.min.x, basket.max.x);
                p.y = std::clamp(p.y, basket.min.y, basket.max.y);
                held->transform()->SetLocalPosition({p.x, 0.4f, p.y});
                trail_.push_back(p);
                // Five positions are kept, since kTrail counts the steps between them.
                if (trail_.size() > kTrail + 1) trail_.pop_front();
            }
            break;
        case Finger::Up: {
            if (!held) break;
            held_.Reset();
            eng::Vector2 v{0, 0};
            // The average speed over the trail, taking this frame's dt for all its steps: five
            // positions spanning 0.8 units at 1/60 second give 0.8 / (4/60) = 12 units per second.
            // The positions are clamped to the basket, so pushing on past its edge adds no speed.
            // A trail of one position leaves the throw at zero.
            if (trail_.size() >= 2 && dt > 0) v = (trail_.back() - trail_.front()) / (dt * static_cast<float>(trail_.size() - 1));
            const float speed = glm::length(v);
            // Scaling the whole vector caps the speed but keeps the direction.
            if (speed > maxThrow) v *= maxThrow / speed;
            held->velocity = v;
            held->flying = glm::length(v) >= 0.5f;
            // Let go without a swing: it drops back into the basket where it is.
            if (!held->flying) {
                held->velocity = {0, 0};
                const eng::Vector3 p = held->transform()->LocalPosition();
                held->transform()->SetLocalPosition({p.x, 0.1f, p.z});
            }
            break;
        }
        case Finger::None: break;
    }
}

}  // namespace game
