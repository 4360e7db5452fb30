// The platform showcase: a crusher stamping bright boxes on a scrolling belt,
// lit, with pieces flying off at every stroke, seen by a perspective camera
// looking down the belt in portrait. The windowed game boots it for now, and
// the screenshot checks look at it.
#pragma once

#include "engine/math/Math.h"

namespace content {

// The belt's base colour; its stripes are the same hue, lighter. The light and
// ambient are neutral, so the belt keeps this hue on screen.
inline constexpr eng::Color kShowcaseBeltColor = eng::Color::Bytes(58, 72, 104);
// The crusher head's colour.
inline constexpr eng::Color kShowcaseHeadColor = eng::Color::Bytes(236, 72, 60);

// Names of the scene's key objects (tests find them by name).
inline constexpr const char* kShowcaseHeadName = "CrusherHead";
inline constexpr const char* kShowcaseBeltName = "Belt";

// Seconds of one stroke, and when in it the head meets the belt.
inline constexpr float kShowcaseStrokeSeconds = 2.0f;
inline constexpr float kShowcaseImpactSeconds = 0.25f;

// Registers the scene as kShowcaseScene (GameContent.h).
void RegisterShowcase();

}  // namespace content
