// The interface camera of the sprite toolkit. It sits beside an orthographic
// Camera and lays the interface out for a native (reference) resolution: one
// world unit is one native pixel, origin at the lower left, so that a 750 x 1334
// layout fills a portrait screen whatever its pixel size.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class UICamera : public Component {
public:
    int nativeWidth = 750;
    int nativeHeight = 1334;

    Vector2 NativeResolution() const {
        return {static_cast<float>(nativeWidth), static_cast<float>(nativeHeight)};
    }
};

}  // namespace eng
