/*
 * Drives a sprite's alpha over time. Awake picks the target, FadeIn and FadeOut set the starting
 * alpha and the speed, and Update carries the fade on from there.
 */
#include "game/ui/SpriteColorSetter.h"

#include "engine/scene/GameObject.h"

#include "engine/math/Math.h"
#include "engine/time/Time.h"

namespace game {

void SpriteColorSetter::Awake() {
    targetSprite = GetComponent<eng::Sprite>();
    if (!targetSprite) targetSpriteSliced = GetComponent<eng::SlicedSprite>();
}

void SpriteColorSetter::SetAlpha(float _alpha) {
    alpha = eng::Mathf::Clamp01(_alpha);
    if (targetSprite) targetSprite->SetAlpha(alpha);
    if (targetSpriteSliced) targetSpriteSliced->SetAlpha(alpha);
}

void SpriteColorSetter::FadeIn(float _speed) {
    if (!HasTarget()) return;
    SetAlpha(0);
    speed = _speed;
    isFading = true;
}

void SpriteColorSetter::FadeOut(float _speed) {
    if (!HasTarget()) return;
    SetAlpha(1);
    speed = _speed;
    isFading = true;
}

void SpriteColorSetter::Update() {
    if (!isFading) return;
    SetAlpha(alpha + speed * eng::Time::DeltaTime());
    // Exact comparison works because Clamp01 cuts an overshoot to precisely 0 or 1. From 0 at
    // speed 2 the fade takes about half a second.
    if (alpha == 0.0f || alpha == 1.0f) isFading = false;
}

}  // namespace game
