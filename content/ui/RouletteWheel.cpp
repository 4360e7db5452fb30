/*
 * Builds the roulette as a small object tree and hands its parts to the Roulette component,
 * leaving the whole wheel inactive for its caller to show.
 */
#include "content/ui/RouletteWheel.h"

#include "content/ui/Widgets.h"
#include "engine/ui/Sprite.h"
#include "engine/scene/GameObject.h"
#include "game/rewards/Roulette.h"

namespace content::ui {

game::Roulette* MakeRouletteWheel(eng::Transform* parent, eng::Vector3 pos, int order) {
    eng::GameObject* wheel = eng::GameObject::Create("Roulette", parent);
    wheel->transform()->SetLocalPosition(pos);
    auto* roulette = wheel->AddComponent<game::Roulette>();
    MakeSprite("Board", "roulette_board", {0, 84, 0}, wheel->transform(), order, 0.6f);
    // The pointer's direction runs from the hub to its tip.
    eng::GameObject* hub = eng::GameObject::Create("Arrow", wheel->transform());
    // The needle and the tip are children of the hub, so turning the hub swings both. The needle
    // is anchored at its left end and starts 24 behind the pivot; the tip lies 150 ahead, which
    // gives the pointer's direction at any angle.
    hub->transform()->SetLocalPosition({0, 14, -1});
    eng::Sprite* needle = MakeSprite("Needle", "roulette_arrow", {-24, 0, 0}, hub->transform(), order + 1, 0.6f);
    needle->SetAnchor(eng::Anchor::MiddleLeft);
    eng::GameObject* tip = eng::GameObject::Create("Tip", hub->transform());
    tip->transform()->SetLocalPosition({150, 0, 0});
    roulette->arrow = hub;
    roulette->startTarget = hub;
    roulette->endTarget = tip;
    wheel->SetActive(false);
    return roulette;
}

}  // namespace content::ui
