// The title of a result screen and its celebration, shared by the level result
// and the mini-game result: a perfect result bounces the perfect banner in,
// moves the coin badge a little left, fires three crackers and every confetti;
// any other shows the plain banner with one cracker and the first confetti.
#pragma once

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"

namespace game {

struct ResultTitle {
    eng::Ref<eng::Sprite> resultSprite, perfectSprite;
    eng::Ref<eng::GameObject> pointAnchor;
    eng::Ref<eng::GameObject> confettiEffect;
    const std::vector<eng::Ref<eng::ParticleSystem>>* confettiEffectList = nullptr;
};

void CelebrateResult(const ResultTitle& title, bool perfect);

}  // namespace game
