// The surface a paint package would paint dirt on and wash off. The stage
// places no painted objects, so nothing implements this yet: a dirt object only
// looks for one (DirtObject::GetPaintTarget). A component that becomes a paint
// target derives from both eng::Component and this.
#pragma once

namespace game {

class PaintTarget {
public:
    virtual ~PaintTarget() = default;
};

}  // namespace game
