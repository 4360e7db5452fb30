// Anything with a tint: sprites, labels, mesh renderers. Colour and alpha tweens
// and the game's colour fades work on any component that offers this.
#pragma once

#include "engine/math/Math.h"

namespace eng {

class Colored {
public:
    virtual ~Colored() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
};

}  // namespace eng
