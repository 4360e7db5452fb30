#include "engine/ui/UIFitting.h"

#include <algorithm>

namespace eng {

InterfaceFit FitInterface(int screenWidth, int screenHeight, bool fullScreen, float referenceWidth,
                          float referenceHeight, float maxWidth) {
    InterfaceFit fit;
    fit.nativeWidth = static_cast<int>(referenceWidth);
    fit.nativeHeight = static_cast<int>(referenceHeight);
    if (screenWidth <= 0 || screenHeight <= 0 || referenceWidth <= 0 || referenceHeight <= 0) return fit;

    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    const float a = w / referenceWidth;
    const float b = h / referenceHeight;

    if (fullScreen) {
        if (a <= b) {
            fit.isVerticalFull = false;
            fit.nativeHeight = static_cast<int>(h / a);
        } else {
            fit.isVerticalFull = true;
            fit.nativeWidth = static_cast<int>(w / b);
        }
        return fit;  // the whole screen is drawn
    }

    float drawnWidth;
    float scale;
    if (a <= b) {
        fit.isVerticalFull = false;
        drawnWidth = w;
        scale = a;
    } else {
        fit.isVerticalFull = true;
        // The drawn width uses the untruncated width, so a screen that is only a
        // hair wider than the reference still fills edge to edge.
        const float m = std::min(w / b, maxWidth);
        fit.nativeWidth = static_cast<int>(m);
        drawnWidth = b * m;
        scale = b;
    }
    const float rw = drawnWidth / w;
    const float rh = scale * referenceHeight / h;
    fit.viewport = Rect((1.0f - rw) / 2.0f, (1.0f - rh) / 2.0f, rw, rh);
    return fit;
}

}  // namespace eng
