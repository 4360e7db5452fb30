/*
 * Drives a full-screen overlay picture with two coroutines: one raises the colour's alpha and the
 * material's _TransValue from 0 towards 1, the other shrinks the clip region until nothing is
 * left. Awake settles the picture and material that both of them write to, so it has to run first.
 * Both count unscaled time, so slowing or stopping the game's time does not hold them up.
 */
#include "game/flow/TransFade.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/SpriteCollection.h"

namespace game {

void TransFade::Awake() {
    if (!transImage) {
        // A full-screen picture over everything, scaled up on tall screens.
        eng::GameObject* go = eng::GameObject::Create("Transition Image", transform());
        go->transform()->SetLocalPosition({0, 0, 0});
        auto* sprite = go->AddComponent<eng::ClippedSprite>();
        sprite->SetSprite(eng::SpriteCollection::Load("ui_common"), "white_square");
        sprite->sortingOrder = 999;
        // A 1080 by 1920 screen gives a scale of 1.78; a landscape one gives less than 1 and is
        // raised to 1.
        const float g = std::max(static_cast<float>(eng::Screen::Height()) / static_cast<float>(eng::Screen::Width()), 1.0f);
        go->transform()->SetLocalScale({g, g, 1});
        transImage = sprite;
        transImageObj = go;
    }
    if (!matTransition.empty()) {
        // The clone keeps the _TransValue written here out of the material in the list.
        material_ = matTransition[eng::Random::Range(0, static_cast<int>(matTransition.size()))]->Clone();
        transImage->SetMaterial(material_);
    } else {
        material_ = transImage->material();
    }
    transImage->SetColor(transitionColor);
}

void TransFade::SetFill(float amount) {
    fill_ = amount;
    if (eng::ClippedSprite* s = transImage.Get()) s->SetClipRegion({0, 0, amount, 1});
}

void TransFade::SetTransValue(float v) {
    if (material_) material_->SetFloat("_TransValue", v);
}

void TransFade::FadeIn(float time) { StartCoroutine(FadeInTask(time)); }
void TransFade::FadeOut(float time) { StartCoroutine(FadeOutTask(time)); }

eng::Task TransFade::FadeInTask(float time) {
    if (touchObj) touchObj->SetActive(true);
    SetTransValue(0);
    SetFill(1);
    float elapsed = 0;
    while (elapsed <= time) {
        // A time of 0 skips the division and uses t = 1 on the first pass.
        const float t = eng::Mathf::Clamp01(time > 0 ? elapsed / time : 1);
        if (eng::ClippedSprite* s = transImage.Get())
            s->SetColor({transitionColor.r, transitionColor.g, transitionColor.b, t});
        elapsed += eng::Time::UnscaledDeltaTime();
        SetTransValue(t);
        co_await eng::NextFrame();
    }
    SetTransValue(1);
    if (touchObj) touchObj->SetActive(false);
}

eng::Task TransFade::FadeOutTask(float time) {
    SetFill(1);
    float elapsed = 0;
    while (elapsed <= time) {
        SetFill(1 - eng::Mathf::Clamp01(time > 0 ? elapsed / time : 1));
        elapsed += eng::Time::UnscaledDeltaTime();
        co_await eng::NextFrame();
    }
    // The last pass can stop short of the end, for example at 0.99 of 1 second with 0.01 still
    // showing, so the fill is set to 0 outright.
    SetFill(0);
    SetTransValue(0);
    if (touchObj) touchObj->SetActive(false);
}

}  // namespace game
