// Fades a sprite (plain, or nine-slice when there is no plain one) in or out.
// The alpha moves by speed x frame time each frame and stops at exactly 0 or 1,
// so a fade-out passes a negative speed.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"

namespace game {

class SpriteColorSetter : public eng::Behaviour {
public:
    eng::Ref<eng::Sprite> targetSprite;
    eng::Ref<eng::SlicedSprite> targetSpriteSliced;
    float alpha = 1;
    float speed = 0;
    bool isFading = false;

    // Clamped to 0..1 and given to both targets that exist.
    void SetAlpha(float _alpha);
    void FadeIn(float _speed);
    void FadeOut(float _speed);

protected:
    void Awake() override;
    void Update() override;

private:
    bool HasTarget() const { return targetSprite || targetSpriteSliced; }
};

}  // namespace game
