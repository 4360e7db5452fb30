#include "game/minigame/types/PickUpTrashGame.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

void PickUpTrashGame::CreateObject() {
    MiniGameBase::CreateObject();
    const auto spots = ScatterPoints(Rng(), lawn, static_cast<int>(objectList.size()), 0.9f);
    for (size_t i = 0; i < objectList.size(); ++i) {
        MiniGameObjectBase* piece = objectList[i].Get();
        if (!piece) continue;
        piece->transform()->SetLocalPosition({spots[i].x, 0, spots[i].y});
        piece->ApplyRandomPlacement();
    }
    carried_.Reset();
}

void PickUpTrashGame::Update() {
    MiniGameBase::Update();
    if (!IsPlaying()) return;
    eng::Vector3 at;
    const bool on = FingerOnField(&at);
    const eng::Vector2 now = Flat(at);
    MiniGameObjectBase* carried = carried_.Get();
    switch (FingerPhase()) {
        case Finger::Down: {
            if (!on) break;
            carried_ = NearestObject(now, pickRadius);
            if (MiniGameObjectBase* p = carried_.Get()) grip_ = Flat(p->transform()->LocalPosition()) - now;
            if (MiniGameObjectBase* p = carried_.Get()) {
                eng::Vector3 lp = p->transform()->LocalPosition();
                lp.y = carryHeight;
                p->transform()->SetLocalPosition(lp);
            }
            break;
        }
        case Finger::Held:
            if (carried && on) {
                const eng::Vector2 p = now + grip_;
                carried->transform()->SetLocalPosition({p.x, carryHeight, p.y});
            }
            break;
        case Finger::Up: {
            if (!carried) break;
            carried_.Reset();
            const eng::Vector2 p = Flat(carried->transform()->LocalPosition());
            if (glm::length(p - binCentre) <= binRadius) {
                // Into the bin: it drops through the opening and is gone.
                eng::Tween::LocalMove(carried->transform(), {binCentre.x, -0.2f, binCentre.y}, 0.25f)
                    .SetEase(eng::Ease::InQuad);
                eng::Tween::Scale(carried->transform(), eng::Vector3(0.2f, 0.2f, 0.2f), 0.25f);
                if (bin) eng::Tween::PunchScale(bin->transform(), {0.12f, -0.1f, 0.12f}, 0.3f, 6);
                CountDone(carried, {binCentre.x, 0.8f, binCentre.y});
            } else {
                carried->transform()->SetLocalPosition({p.x, 0, p.y});
            }
            break;
        }
        case Finger::None: break;
    }
}

}  // namespace game
