// The celebration pieces the result screens share: confetti shot up from the
// bottom of the screen, the sparkles around a banner and the coin badge.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"

namespace eng {
class Label;
class ParticleSystem;
}  // namespace eng

namespace content::ui {

// An interface particle system that plays only when told, in world space.
eng::ParticleSystem* InterfaceEffect(const char* name, eng::Vector3 pos, eng::Transform* parent);
// Paper confetti shot up from one point, falling slowly and spinning; `angle`
// leans the shot (degrees).
eng::ParticleSystem* Confetti(const char* name, eng::Vector3 pos, float angle, eng::Transform* parent);
// Sparkles over a banner-wide box.
eng::ParticleSystem* BannerSparkle(eng::Vector3 pos, eng::Transform* parent);
// The coin badge of a result: a frame of `size` under `parent` with the coin
// icon at `iconX` and the gain label ("+0" until paid), answered.
eng::Label* CoinBadge(eng::Vector2 size, float iconX, int fontSize, eng::Transform* parent);

}  // namespace content::ui
