/*
 * Scatters litter on the lawn and decides what happens to a piece when it is let go. The carrying
 * itself is left to carry_, which Update steps once a frame during play; a piece it returns is
 * either dropped into the bin and counted, or put down on the grass.
 */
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
    carry_.Reset();
}

void PickUpTrashGame::Update() {
    MiniGameBase::Update();
    if (!IsPlaying()) return;
    // Both settings are copied before Step, so a change to the game's fields takes effect in the
    // same frame.
    carry_.reach = pickRadius;
    carry_.height = carryHeight;
    MiniGameObjectBase* carried = carry_.Step(*this);
    if (!carried) return;
    const eng::Vector2 p = Flat(carried->transform()->LocalPosition());
    if (glm::length(p - binCentre) <= binRadius) {
        // Into the bin: it drops through the opening and is gone.
        eng::Tween::LocalMove(carried->transform(), {binCentre.x, -0.2f, binCentre.y}, 0.25f).SetEase(eng::Ease::InQuad);
        eng::Tween::Scale(carried->transform(), eng::Vector3(0.2f, 0.2f, 0.2f), 0.25f);
        if (bin) eng::Tween::PunchScale(bin->transform(), {0.12f, -0.1f, 0.12f}, 0.3f, 6);
        CountDone(carried, {binCentre.x, 0.8f, binCentre.y});
    } else {
        // Only the height changes: the piece stays where it was released and can be scattered
        // anywhere the carry reached.
        carried->transform()->SetLocalPosition({p.x, 0, p.y});
    }
}

}  // namespace game
