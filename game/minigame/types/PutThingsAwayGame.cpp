/*
 * Scatters toys on the floor, assigns their kinds to shelf spots and snaps a released toy into a
 * free spot of its kind. CreateObject must run first, as it resets the spots and gives them the
 * kinds and marks that FreeSpotFor and Update rely on. During play, Update steps carry_ and acts
 * on the toy it returns: near a fitting spot the toy is counted and the spot taken, otherwise it
 * goes back to where it was picked up.
 */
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
        // Collecting one kind per toy means that the shelf, if it has enough spots, offers as many
        // places of a kind as there are toys of it.
        kinds.push_back(toy->kind);
    }
    // The kinds dealt out over the shelf in a new order each run.
    std::shuffle(kinds.begin(), kinds.end(), Rng());
    for (size_t i = 0; i < spots.size(); ++i) {
        Spot& s = spots[i];
        s.taken = false;
        // The spots outlive a run, so marks left from an earlier one are removed before new ones
        // are made.
        if (eng::GameObject* m = s.mark.Get()) eng::Destroy(m);
        s.mark.Reset();
        // Surplus spots get no mark and keep their old kind; FreeSpotFor leaves them out by
        // stopping at objectList.size(). With 5 toys and 8 spots, the last three are unused.
        if (i >= kinds.size()) continue;
        s.kind = kinds[i];
        if (s.kind < static_cast<int>(markLooks.size()) && markLooks[s.kind]) {
            eng::GameObject* mark = eng::Instantiate(markLooks[s.kind].Get(), Field());
            mark->SetActive(true);
            mark->transform()->SetLocalPosition({s.at.x, 0.06f, s.at.y});
            s.mark = mark;
        }
    }
    carry_.Reset();
}

// Finds the nearest untaken spot of this kind, or null if there is none. Toys of one kind can
// share their spots in any order, and on equal distance the earlier spot wins. How far away it
// lies is for the caller to judge.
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
    carry_.reach = pickRadius;
    carry_.height = carryHeight;
    MiniGameObjectBase* toy = carry_.Step(*this);
    if (!toy) return;
    const eng::Vector2 p = Flat(toy->transform()->LocalPosition());
    // The search is const, but its result points into this object's own spots, which may be
    // changed here.
    Spot* spot = const_cast<Spot*>(FreeSpotFor(toy->kind, p));
    if (spot && glm::length(spot->at - p) <= snapRadius) {
        spot->taken = true;
        eng::Tween::LocalMove(toy->transform(), {spot->at.x, 0.05f, spot->at.y}, 0.15f).SetEase(eng::Ease::OutQuad);
        eng::Tween::LocalRotate(toy->transform(), {0, 0, 0}, 0.15f);
        if (eng::GameObject* m = spot->mark.Get()) m->SetActive(false);
        CountDone(toy, {spot->at.x, 0.5f, spot->at.y});
    } else {
        // Not its place: back it hops to where it lay.
        const eng::Vector2 home = carry_.PickedAt();
        eng::Tween::LocalMove(toy->transform(), {home.x, 0, home.y}, 0.35f).SetEase(eng::Ease::OutQuad);
    }
}

}  // namespace game
