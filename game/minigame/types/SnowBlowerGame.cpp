/*
 * Drives the blower over a grid whose squares are the entries of objectList, row by row. A held
 * swipe makes Update ask Route once for the squares ahead and keep them in route_; later frames
 * use that list up from the front, and Arrive moves at_ and clears any snow there. While route_
 * holds squares, no new drive starts. CreateObject lays out the snow and resets the drive.
 */
#include "game/minigame/types/SnowBlowerGame.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/minigame/kit/FieldLayout.h"

namespace game {

int SnowBlowerGame::Rows() const {
    const int n = static_cast<int>(objectList.size());
    return cols > 0 ? (n + cols - 1) / cols : 0;
}

// The last row may be short: with 10 objects in 4 columns, column 2 of row 2 has index 10 and is
// not on the path.
bool SnowBlowerGame::Exists(Cell c) const {
    if (c.col == 0 && c.row == -1) return true;
    if (c.col < 0 || c.col >= cols || c.row < 0) return false;
    return Index(c) < static_cast<int>(objectList.size());
}

std::vector<bool> SnowBlowerGame::SnowMap() const {
    std::vector<bool> snowy(objectList.size(), false);
    for (size_t i = 0; i < objectList.size(); ++i) snowy[i] = objectList[i] && !objectList[i]->IsDone();
    return snowy;
}

bool SnowBlowerGame::Snowy(Cell c) const {
    // The parking square exists but has a negative index, so it must be turned away before the
    // lookup.
    if (!Exists(c) || c.row < 0) return false;
    const MiniGameObjectBase* o = objectList[Index(c)].Get();
    return o && !o->IsDone();
}

eng::Vector2 SnowBlowerGame::CellCentre(Cell c) const {
    return origin + eng::Vector2((c.col + 0.5f) * tile, (c.row + 0.5f) * tile);
}

// Walks on until the path ends or, once it has met snow, until the snow does: over clear, snow,
// snow, clear it returns the first three. With no snow ahead it runs to the edge. Either dc or dr
// must be nonzero, or the loop would not move on.
std::vector<SnowBlowerGame::Cell> SnowBlowerGame::Route(Cell from, int dc, int dr, const std::vector<bool>& snowy) const {
    std::vector<Cell> route;
    bool clearing = false;
    Cell c = from;
    for (;;) {
        const Cell next{c.col + dc, c.row + dr};
        if (!Exists(next)) break;
        const bool snow = next.row >= 0 && Index(next) < static_cast<int>(snowy.size()) && snowy[Index(next)];
        // Out of the snow it was clearing: it stops on the last of it.
        if (clearing && !snow) break;
        clearing = clearing || snow;
        route.push_back(next);
        c = next;
    }
    return route;
}

void SnowBlowerGame::CreateObject() {
    MiniGameBase::CreateObject();
    for (size_t i = 0; i < objectList.size(); ++i) {
        MiniGameObjectBase* snow = objectList[i].Get();
        if (!snow) continue;
        const Cell c{static_cast<int>(i) % cols, static_cast<int>(i) / cols};
        const eng::Vector2 p = CellCentre(c);
        snow->transform()->SetLocalPosition({p.x, 0, p.y});
        snow->ApplyRandomPlacement();
    }
    at_ = {0, -1};
    route_.clear();
    progress_ = 0;
    swiping_ = sent_ = false;
    facing_ = 0;
    if (eng::GameObject* b = blower.Get()) {
        const eng::Vector2 p = CellCentre(at_);
        b->transform()->SetLocalPosition({p.x, 0, p.y});
        b->transform()->SetLocalEulerAngles({0, 0, 0});
    }
}

void SnowBlowerGame::Arrive(Cell c) {
    at_ = c;
    if (!Snowy(c)) return;
    MiniGameObjectBase* snow = objectList[Index(c)].Get();
    // Blown off in a spray: the drift is gone, the paving shows.
    eng::Tween::Scale(snow->transform(), eng::Vector3(0.01f), 0.2f).SetEase(eng::Ease::InQuad);
    const eng::Vector2 p = CellCentre(c);
    CountDone(snow, {p.x, 0.4f, p.y});
}

void SnowBlowerGame::Update() {
    MiniGameBase::Update();
    if (!Shown()) return;
    const float dt = eng::Time::DeltaTime();

    if (!route_.empty()) {
        progress_ += tilesPerSecond * dt;
        // A long frame may cover several squares; each still gets its Arrive, so no snow is
        // skipped. At 7 squares a second, 0.2 s adds 1.4: one arrival, with 0.4 carried over.
        while (progress_ >= 1.0f && !route_.empty()) {
            progress_ -= 1.0f;
            const Cell next = route_.front();
            route_.erase(route_.begin());
            Arrive(next);
        }
        if (route_.empty()) progress_ = 0;
    }
    if (eng::GameObject* b = blower.Get()) {
        eng::Vector2 p = CellCentre(at_);
        if (!route_.empty()) p += (CellCentre(route_.front()) - p) * progress_;
        b->transform()->SetLocalPosition({p.x, 0, p.y});
        b->transform()->SetLocalEulerAngles({0, facing_, 0});
    }

    // Stands after the driving, so a drive under way still finishes once play has stopped.
    if (!IsPlaying()) return;
    eng::Vector3 finger;
    const bool on = FingerOnField(&finger);
    switch (FingerPhase()) {
        case Finger::Down:
            swiping_ = on;
            sent_ = false;
            if (on) swipeFrom_ = Flat(finger);
            break;
        case Finger::Held: {
            // One drive per touch. swipeFrom_ stays put during a drive, so a new swipe made
            // meanwhile sends the blower off as soon as it stops, if the finger is still held.
            if (!swiping_ || sent_ || !on || Moving()) break;
            const eng::Vector2 d = Flat(finger) - swipeFrom_;
            if (glm::length(d) < swipeLength) break;
            // The swipe's main direction: across or along the path.
            const bool across = std::fabs(d.x) >= std::fabs(d.y);
            const int dc = across ? (d.x > 0 ? 1 : -1) : 0, dr = across ? 0 : (d.y > 0 ? 1 : -1);
            route_ = Route(at_, dc, dr, SnowMap());
            progress_ = 0;
            sent_ = true;
            facing_ = across ? (dc > 0 ? 90.0f : -90.0f) : (dr > 0 ? 0.0f : 180.0f);
            break;
        }
        case Finger::Up: swiping_ = false; break;
        case Finger::None: break;
    }
}

}  // namespace game
