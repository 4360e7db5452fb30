/*
 * Lays the dirt patches on the glass, then each frame rubs them along the line the finger has
 * moved since the frame before. wiping_ says whether last_ holds the start of such a line.
 */
#include "game/minigame/types/WindowCleaningGame.h"

#include "engine/scene/Transform.h"
#include "game/minigame/kit/CoveragePatch.h"

namespace game {

void WindowCleaningGame::CreateObject() {
    MiniGameBase::CreateObject();
    // Patch centres keep 0.45 of the largest patch size away from the glass edge: 0.81 with the
    // default 1.8.
    const FieldRect inner{glass.min + eng::Vector2(maxPatch * 0.45f), glass.max - eng::Vector2(maxPatch * 0.45f)};
    const auto spots = ScatterPoints(Rng(), inner, static_cast<int>(objectList.size()), maxPatch * 0.9f);
    for (size_t i = 0; i < objectList.size(); ++i)
        if (auto* patch = dynamic_cast<CoveragePatch*>(objectList[i].Get()))
            patch->Place(spots[i], {Range(minPatch, maxPatch), Range(minPatch, maxPatch)});
    wiping_ = false;
    if (tool) tool->SetActive(false);
}

void WindowCleaningGame::Update() {
    MiniGameBase::Update();
    eng::Vector3 at;
    if (!IsPlaying() || !FingerOnField(&at)) {
        wiping_ = false;
        return;
    }
    const eng::Vector2 now = Flat(at);
    if (eng::GameObject* t = tool.Get()) {
        t->SetActive(true);
        t->transform()->SetLocalPosition({now.x, 0.15f, now.y});
    }
    if (FingerPhase() == Finger::Up) {
        wiping_ = false;
        return;
    }
    if (wiping_) {
        for (auto& o : objectList) {
            auto* patch = dynamic_cast<CoveragePatch*>(o.Get());
            if (patch && !patch->IsDone() && patch->Rub(last_, now, toolRadius, wear))
                CountDone(patch, {patch->Centre().x, 0.05f, patch->Centre().y});
        }
    }
    // The first frame of a touch only records last_; with wiping_ cleared on lift, no stroke joins
    // two touches.
    wiping_ = true;
    last_ = now;
}

}  // namespace game
