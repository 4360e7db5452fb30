// Keeps the player oriented: for every sign over a station that lies off the
// screen, an icon at the screen's edge in the direction of that station. Icons
// over the interface's own band (the counters) are drawn half see-through.
// Nothing shows while the upgrade dialog is open.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "game/carwash/StagePin.h"

namespace game {

class MetaEdgeOfScreen : public eng::Behaviour {
public:
    // A station nearer the edge than this (interface units) gets no icon.
    static constexpr float MIN_DISTANCE = 100;

    // Interface objects at the corners of the rectangle the icons run along.
    eng::Ref<eng::Transform> leftTopAnchor, rightBottomAnchor;
    // One icon per sign, and the station of each, in sign order.
    std::vector<eng::Ref<eng::Sprite>> iconList;
    std::vector<eng::Ref<eng::Transform>> targetList;
    eng::Vector2 leftTopPos{0, 0}, leftBottomPos{0, 0}, rightTopPos{0, 0}, rightBottomPos{0, 0};
    // The shop camera (taken from the stage when the scene leaves it empty).
    eng::Ref<eng::Camera> targetCamera;
    // Corners of the band the interface covers (counters and buttons).
    eng::Ref<eng::Transform> uILeftTopBorder, uIRightBottomBorder;
    eng::Vector2 uiLeftTopPos{0, 0}, uiRightBottomPos{0, 0};
    bool firstFrame = false;

    // Where segment p1-p2 crosses segment p3-p4, if it does.
    static bool Intersect(eng::Vector2 p1, eng::Vector2 p2, eng::Vector2 p3, eng::Vector2 p4, eng::Vector2* at);
    bool IsShowIcon(int _index) const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void TakeCorners();
    void HideAll();

    // The character's point, and per icon its station's point and the icon itself.
    StagePin charaPin_;
    std::vector<StagePin> iconPins_;
};

}  // namespace game
