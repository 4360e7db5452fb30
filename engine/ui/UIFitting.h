// Fitting a reference-sized interface to a real screen.
//
// The interface is laid out for a portrait reference screen (750 x 1334). On a
// screen of another shape there are two ways to show it:
//   - letterboxed: the whole reference height is shown; a relatively taller
//     screen gets bands above and below, a relatively wider one first widens the
//     interface (up to `maxWidth` units) and only beyond that shows side bands;
//   - full screen: the whole screen is drawn and one native dimension grows.
// The arithmetic is single precision on purpose: the thresholds (1080 x 1920
// lands in the wider branch) depend on it.
#pragma once

#include "engine/math/Math.h"

namespace eng {

struct InterfaceFit {
    int nativeWidth = 750;   // interface units across the drawn area
    int nativeHeight = 1334;
    Rect viewport{0, 0, 1, 1};  // where the interface draws, 0..1 of the screen
    bool isVerticalFull = false;  // limited by the screen's height (screen relatively wider)
};

// A screen of zero or negative size gets the reference resolution and the full
// viewport rather than a division by zero.
InterfaceFit FitInterface(int screenWidth, int screenHeight, bool fullScreen, float referenceWidth = 750.0f,
                          float referenceHeight = 1334.0f, float maxWidth = 1000.0f);

}  // namespace eng
