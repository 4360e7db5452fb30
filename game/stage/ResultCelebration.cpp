/*
 * Switches a result title between its plain and perfect forms, then sets off sound and particles.
 * Banners, anchor and particle entries may be unset and are skipped. What differs between the two
 * forms is set on both paths, so a plain result after a perfect one leaves nothing of it behind.
 */
#include "game/stage/ResultCelebration.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioManager.h"

namespace game {

namespace {

void PopIn(eng::Sprite* banner) {
    if (!banner) return;
    banner->gameObject()->SetActive(true);
    // Starts from zero width and height so that the bounce grows the banner from nothing; z stays
    // 1.
    banner->transform()->SetLocalScale({0, 0, 1});
    eng::Tween::Scale(banner->transform(), eng::Vector2(1, 1), 0.5f).SetEase(eng::Ease::OutBounce);
}

void Cracker(float delay) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SePlay(AudioManager::SE_INDEX::CRACKER, false, 0, 0.6f, 1, delay);
}

}  // namespace

void CelebrateResult(const ResultTitle& title, bool perfect) {
    eng::Sprite* shown = perfect ? title.perfectSprite.Get() : title.resultSprite.Get();
    eng::Sprite* hidden = perfect ? title.resultSprite.Get() : title.perfectSprite.Get();
    if (hidden) hidden->gameObject()->SetActive(false);
    PopIn(shown);
    if (eng::GameObject* anchor = title.pointAnchor.Get()) {
        eng::Vector3 p = anchor->transform()->LocalPosition();
        // Only x changes, and a plain result writes 0 to undo an earlier -20.
        p.x = perfect ? -20.0f : 0.0f;
        anchor->transform()->SetLocalPosition(p);
    }
    if (perfect)
        for (float delay : {0.0f, 0.15f, 0.3f}) Cracker(delay);
    else
        Cracker(0);
    if (eng::GameObject* confetti = title.confettiEffect.Get()) confetti->SetActive(true);
    if (!title.confettiEffectList) return;
    const auto& list = *title.confettiEffectList;
    for (size_t i = 0; i < list.size(); ++i) {
        eng::ParticleSystem* effect = list[i].Get();
        if (!effect) continue;
        // With three effects, a plain result switches on index 0 and switches 1 and 2 off.
        const bool on = perfect || i == 0;
        effect->gameObject()->SetActive(on);
        if (on) effect->Play();
    }
}

}  // namespace game
