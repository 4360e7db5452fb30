#include "game/minigame/types/PutThingsAwayGame.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

void PutThingsAwayGame::CreateObject() {
    MiniGameBase::CreateObject();
    const auto places = ScatterPoints(Rng(), floor, static_cast<int>(objectList.size()), 0.9f);
    std::vector<int> kinds;
    for (size_t i = 0; i < objectList.size(); ++i) {
        MiniGameObjectBase* toy = objectList[i].Get();
        if (!toy) continue;
        toy->transform()->SetLocalPosition({places[i].x, 0, places[i].y});
        toy->ApplyRandomPlacement();
        kinds.push_back(toy->kind);
    }
    // The kinds dealt out over the shelf in a new order each run.
    std::shuffle(kinds.begin(), kinds.end(), Rng());
    for (size_t i = 0; i < spots.size(); ++i) {
        Spot& s = spots[i];
        s.taken = false;
        if (eng::GameObject* m = s.mark.Get()) eng::Destroy(m);
        s.mark.Reset();
        if (i >= kinds.size()) continue;
        s.kind = kinds[i];
        if (s.kind < static_cast<int>(markLooks.size()) && markLooks[s.kind]) {
            eng::GameObject* mark = eng::Instantiate(markLooks[s.kind].Get(), Field());
            mark->SetActive(true);
            mark->transform()->SetLocalPosition({s.at.x, 0.06f, s.at.y});
            s.mark = mark;
        }
    }
    carried_.Reset();
}

const PutThingsAwayGame::Spot* PutThingsAwayGame::FreeSpotFor(int kind, eng::Vector2 at) const {
    const Spot* best = nullptr;
    float bestD = 1e9f;
    for (size_t i = 0; i < spots.size() && i < objectList.size(); ++i) {
        const Spot& s = spots[i];
        if (s.taken || s.kind != kind) continue;
        const float d = glm::length(s.at - at);
        if (d < bestD) {
            bestD = d;
            best = &s;
        }
    }
    return best;
}

void PutThingsAwayGame::Update() {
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
            if (MiniGameObjectBase* toy = carried_.Get()) {
                pickedAt_ = Flat(toy->transform()->LocalPosition());
                grip_ = pickedAt_ - now;
            }
            if (MiniGameObjectBase* toy = carried_.Get()) {
                eng::Tween::Kill(toy->gameObject());
                toy->transform()->SetLocalPosition({pickedAt_.x, carryHeight, pickedAt_.y});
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
            Spot* spot = const_cast<Spot*>(FreeSpotFor(carried->kind, p));
            if (spot && glm::length(spot->at - p) <= snapRadius) {
                spot->taken = true;
                eng::Tween::LocalMove(carried->transform(), {spot->at.x, 0.05f, spot->at.y}, 0.15f).SetEase(eng::Ease::OutQuad);
                eng::Tween::LocalRotate(carried->transform(), {0, 0, 0}, 0.15f);
                if (eng::GameObject* m = spot->mark.Get()) m->SetActive(false);
                CountDone(carried, {spot->at.x, 0.5f, spot->at.y});
            } else {
                // Not its place: back it hops to where it lay.
                eng::Tween::LocalMove(carried->transform(), {pickedAt_.x, 0, pickedAt_.y}, 0.35f).SetEase(eng::Ease::OutQuad);
            }
            break;
        }
        case Finger::None: break;
    }
}

}  // namespace game
