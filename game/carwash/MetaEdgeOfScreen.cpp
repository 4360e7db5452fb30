/*
 * Points to stations outside the screen with icons on its edge. Each LateUpdate projects the
 * character and the targets into one flat space, crosses the line between them with the screen's
 * edges and puts the icon at the crossing. Targets, icons and pins share one index, which is also
 * the sign type of MetaUIManager, so their order must match that enum.
 */
#include "game/carwash/MetaEdgeOfScreen.h"

#include <algorithm>

#include "engine/ui/UICamera.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaUIManager.h"
#include "game/carwash/MetaUpgradeManager.h"
#include "game/save/MetaGameSaveData.h"

namespace game {

namespace {
eng::Vector2 Flat(const eng::Transform* t) {
    const eng::Vector3 p = t->Position();
    return {p.x, p.y};
}
}  // namespace

// Crosses segment p1-p2 with p3-p4; t and u are the shares along each, and both must lie in 0 to
// 1. From (0,0) to (10,4) against the edge (5,3) to (5,-3), den is -60, t is 0.5 and u is 1/6,
// giving (5,2). Parallel or zero-length segments give den 0 and no hit, and `at` is written only
// on a hit.
bool MetaEdgeOfScreen::Intersect(eng::Vector2 p1, eng::Vector2 p2, eng::Vector2 p3, eng::Vector2 p4, eng::Vector2* at) {
    const eng::Vector2 d = p2 - p1, e = p4 - p3;
    const float den = d.x * e.y - d.y * e.x;
    if (den == 0) return false;
    const float u = (d.y * (p3.x - p1.x) - d.x * (p3.y - p1.y)) / den;
    const float t = ((p3.x - p1.x) * e.y - (p3.y - p1.y) * e.x) / den;
    if (u < 0 || u > 1 || t < 0 || t > 1) return false;
    *at = p1 + t * d;
    return true;
}

void MetaEdgeOfScreen::Start() {
    if (!targetCamera)
        if (MetaStageManager* stage = MetaStageManager::Instance()) targetCamera = stage->camera;
    TakeCorners();
    HideAll();
}

// Taken every frame rather than once: the anchors follow the screen's edges
// when the window changes shape.
void MetaEdgeOfScreen::TakeCorners() {
    // Two anchors give all four corners, so the edges stay upright and level. If an anchor is
    // missing, the previous corners are kept.
    if (leftTopAnchor && rightBottomAnchor) {
        const eng::Vector2 lt = Flat(leftTopAnchor.Get()), rb = Flat(rightBottomAnchor.Get());
        leftTopPos = lt;
        rightBottomPos = rb;
        leftBottomPos = {lt.x, rb.y};
        rightTopPos = {rb.x, lt.y};
    }
    if (uILeftTopBorder && uIRightBottomBorder) {
        uiLeftTopPos = Flat(uILeftTopBorder.Get());
        uiRightBottomPos = Flat(uIRightBottomBorder.Get());
    }
}

void MetaEdgeOfScreen::HideAll() {
    for (auto& icon : iconList)
        if (icon) icon->gameObject()->SetActive(false);
}

bool MetaEdgeOfScreen::IsShowIcon(int _index) const {
    const eng::Sprite* icon = _index >= 0 && _index < static_cast<int>(iconList.size()) ? iconList[_index].Get() : nullptr;
    return icon && icon->gameObject()->activeSelf();
}

void MetaEdgeOfScreen::LateUpdate() {
    if (!firstFrame) {
        firstFrame = true;
        return;
    }
    if (MetaUpgradeManager::IsOpen()) {
        HideAll();
        return;
    }
    const MetaCharacter* chara = MetaCharacter::Instance();
    const MetaUIManager* ui = MetaUIManager::Instance();
    const StagePin::Views views = StagePin::Views::Of(targetCamera.Get(), eng::UICamera::Find());
    eng::Vector3 c3;
    // Returning here leaves the icons as they were in the last frame.
    if (!chara || !ui || !charaPin_.Project(chara->transform()->Position(), views, &c3)) return;
    const eng::Vector2 c{c3.x, c3.y};
    TakeCorners();
    const int count = static_cast<int>(std::min(targetList.size(), iconList.size()));
    // The pins only grow, so each icon keeps its own from frame to frame.
    if (static_cast<int>(iconPins_.size()) < count) iconPins_.resize(count);
    for (int i = 0; i < count && i < MetaUIManager::SIGN_MAX_NUM; ++i) {
        eng::Sprite* icon = iconList[i].Get();
        const eng::Transform* target = targetList[i].Get();
        if (!icon) continue;
        StagePin& pin = iconPins_[i];
        const bool noCarLeft = i == MetaUIManager::SIGN_CAR_WASH_REGISTER && MetaGameSaveData::GetNumberOfRemainingCustomers() <= 0;
        eng::Vector3 t3;
        bool show = target && ui->IsShowSign(static_cast<MetaUIManager::SignType>(i)) && !noCarLeft &&
                    pin.Project(target->Position(), views, &t3);
        // The edge on the station's side, first the upright one, then the level one.
        // A station on the screen itself (too near the edge crossing) gets no icon.
        eng::Vector2 p;
        if (show) {
            const eng::Vector2 t{t3.x, t3.y};
            // With the right edge at x = 5, the top at y = 3 and the character at (0,0), a target
            // at (4,10) misses the right edge, as the line ends at x = 4, and then crosses the top
            // at (1.2,3). A target inside the edges crosses neither.
            bool hit = c.x < t.x ? Intersect(c, t, rightTopPos, rightBottomPos, &p) : Intersect(c, t, leftTopPos, leftBottomPos, &p);
            if (!hit) hit = c.y < t.y ? Intersect(c, t, leftTopPos, rightTopPos, &p) : Intersect(c, t, leftBottomPos, rightBottomPos, &p);
            show = hit && !(glm::distance(t, p) < MIN_DISTANCE);
        }
        // Decided before it is switched: an icon switched on and off again in one
        // frame would only churn the interface's lists.
        icon->gameObject()->SetActive(show);
        if (!show) continue;
        pin.Put(icon->transform(), {p.x, p.y, icon->transform()->Position().z});
        // Here y grows upward, so the top border has the larger y. An icon over this inner area is
        // drawn half transparent to keep the interface readable.
        const bool overInterface = uiLeftTopPos.x < p.x && p.x < uiRightBottomPos.x && uiRightBottomPos.y < p.y && p.y < uiLeftTopPos.y;
        icon->SetColor(eng::Color(1, 1, 1, overInterface ? 0.5f : 1.0f));
    }
}

}  // namespace game
