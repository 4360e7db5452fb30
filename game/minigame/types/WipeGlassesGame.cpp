/*
 * Places the smudges on the lenses and rubs them with the cloth, whose effect hangs on how much
 * its path bends. Update takes each stroke from last_ to the finger, compares its direction with
 * lastDir_, moves polish_ toward the result and scales the wear by it before calling Rub.
 */
#include "game/minigame/types/WipeGlassesGame.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "game/minigame/kit/CoveragePatch.h"

namespace game {

bool WipeGlassesGame::OnLens(eng::Vector2 p) const {
    for (const eng::Vector2& c : lensCentre) {
        const eng::Vector2 q{(p.x - c.x) / lensHalf.x, (p.y - c.y) / lensHalf.y};
        if (q.x * q.x + q.y * q.y <= 1.0f) return true;
    }
    return false;
}

void WipeGlassesGame::CreateObject() {
    MiniGameBase::CreateObject();
    for (size_t i = 0; i < objectList.size(); ++i) {
        auto* smudge = dynamic_cast<CoveragePatch*>(objectList[i].Get());
        if (!smudge) continue;
        // Turn about between the lenses, anywhere on the glass.
        const eng::Vector2 c = lensCentre[i % 2];
        // The square root spreads the points evenly over the area instead of crowding them at the
        // centre; 0.55 keeps them well inside the rim.
        const float a = Range(0.0f, 6.2832f), r = std::sqrt(Range(0.0f, 1.0f)) * 0.55f;
        const eng::Vector2 at = c + eng::Vector2(std::cos(a) * lensHalf.x * r, std::sin(a) * lensHalf.y * r);
        smudge->clip = [this](eng::Vector2 p) { return OnLens(p); };
        smudge->Place(at, {Range(minSmudge, maxSmudge), Range(minSmudge, maxSmudge)});
    }
    rubbing_ = false;
    polish_ = 0;
    lastDir_ = {0, 0};
    if (cloth) cloth->SetActive(false);
}

void WipeGlassesGame::Update() {
    MiniGameBase::Update();
    eng::Vector3 at;
    if (!IsPlaying() || !FingerOnField(&at)) {
        rubbing_ = false;
        return;
    }
    const eng::Vector2 now = Flat(at);
    if (eng::GameObject* c = cloth.Get()) {
        c->SetActive(true);
        c->transform()->SetLocalPosition({now.x, 0.12f, now.y});
    }
    if (FingerPhase() == Finger::Up) {
        rubbing_ = false;
        return;
    }
    if (!rubbing_) {
        rubbing_ = true;
        last_ = now;
        lastDir_ = {0, 0};
        return;
    }
    const eng::Vector2 stroke = now - last_;
    // last_ stays put when the stroke is too short, so slow movement adds up until it counts.
    const float len = glm::length(stroke);
    // A finger held still polishes nothing; tiny jitters do not set a direction.
    if (len < 0.004f) return;
    const eng::Vector2 dir = stroke / len;
    float turn = 0;
    // lastDir_ is either zero or of length 1, so 0.5 tells whether there is an earlier stroke. The
    // clamp stops a rounding error from giving acos a value outside its range.
    if (glm::length(lastDir_) > 0.5f)
        turn = std::acos(std::clamp(glm::dot(dir, lastDir_), -1.0f, 1.0f)) * eng::Mathf::Rad2Deg;
    // Going round polishes; the share settles over a few strokes so that a
    // wobbly circle still counts as one.
    const float target = std::clamp(straightShare + (1 - straightShare) * turn / roundTurn, straightShare, 1.0f);
    polish_ += (target - polish_) * 0.35f;
    for (auto& o : objectList) {
        auto* smudge = dynamic_cast<CoveragePatch*>(o.Get());
        if (smudge && !smudge->IsDone() && smudge->Rub(last_, now, clothRadius, wear * polish_))
            CountDone(smudge, {smudge->Centre().x, 0.1f, smudge->Centre().y});
    }
    lastDir_ = dir;
    last_ = now;
}

}  // namespace game
