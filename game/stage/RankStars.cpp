/*
 * Resets and plays the star sprites, finding the slot through the star's parent transform. A star
 * with no parent still pops, but no slot sprite changes. ResetRankStars is what switches a star's
 * object off again, since a pop only fades it out.
 */
#include "game/stage/RankStars.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {
// The slot is the star's parent.
eng::Sprite* SlotOf(eng::Sprite* star) {
    eng::Transform* parent = star ? star->transform()->Parent() : nullptr;
    return parent ? parent->gameObject()->GetComponent<eng::Sprite>() : nullptr;
}
}  // namespace

void ResetRankStars(const std::vector<eng::Ref<eng::Sprite>>& stars) {
    for (const auto& star : stars) {
        if (!star) continue;
        star->gameObject()->SetActive(false);
        if (eng::Sprite* slot = SlotOf(star.Get())) slot->SetSprite("rank_star_none");
    }
}

void PopRankStar(eng::Sprite* star) {
    if (!star) return;
    star->gameObject()->SetActive(true);
    eng::Color c = star->GetColor();
    // A finished pop leaves alpha 0 and scale 3, so both go back to 1 first; otherwise a repeated
    // pop would have no growth left to show.
    c.a = 1;
    star->SetColor(c);
    star->transform()->SetLocalScale({1, 1, 1});
    if (eng::Sprite* slot = SlotOf(star)) slot->SetSprite("rank_star");
    eng::Tween::Scale(star->transform(), eng::Vector3(3, 3, 1), 1.0f).SetEase(eng::Ease::OutQuad);
    eng::Tween::Alpha(star, 0.0f, 1.0f).From(1.0f).SetEase(eng::Ease::OutQuad);
}

}  // namespace game
