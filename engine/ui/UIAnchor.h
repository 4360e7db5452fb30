// Keeps an interface object at an edge or corner of what the interface camera
// shows (plus an offset in interface units), so a layout made for 750 x 1334
// still hugs the edges when the fitting widens or heightens the interface. It
// places itself before its first frame, again when the screen or the camera's
// native size changes, and whenever Reposition() is called. Its z is kept.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/SpriteGeometry.h"

namespace eng {

class UICamera;

class UIAnchor : public Behaviour {
public:
    Anchor anchorPoint = Anchor::UpperLeft;
    Vector2 offset{0, 0};
    Ref<UICamera> anchorCamera;  // empty: the first interface camera found

    void Reposition();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    UICamera* ResolveCamera();
    int placedScreenW_ = -1, placedScreenH_ = -1, placedNativeW_ = -1, placedNativeH_ = -1;
};

}  // namespace eng
