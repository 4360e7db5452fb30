// The mini-game offer over the title: a panel with the offered type's picture
// before its turning afterglow, the type's name, the play button and, a moment
// later, no-thanks. The video button waits hidden (no video is ever offered).
#include "content/minigame/Fields.h"
#include "content/ui/Widgets.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameCheckManager.h"
#include "game/minigame/MiniGameScene.h"
#include "game/stage/MainScene.h"
#include "game/ui/SpriteButtonController.h"

namespace content::minigame {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using namespace content::ui;

// Builds the window and hands its parts to the manager, which drives them from then on. The main
// scene gets the same root object, so both refer to one window.
void BuildMiniGameOffer(Transform* contentRoot, game::MainScene* main) {
    GameObject* go = GameObject::Create("MiniGameCheckManager", contentRoot);
    go->transform()->SetLocalPosition({375, 667, -20});
    auto* offer = go->AddComponent<game::MiniGameCheckManager>();
    // The button handlers hold this reference and test it on each click, so a click does nothing
    // once Get() gives null.
    eng::Ref<game::MiniGameCheckManager> self = offer;
    GameObject* root = GameObject::Create("MiniGameCheckRoot", go->transform());
    offer->rootObj = root;
    main->miniGameCheck = root;
    Transform* r = root->transform();

    // The dimmed title behind also keeps its buttons from the finger.
    eng::SlicedSprite* shade = MakeCover("Shade", Color(0.04f, 0.05f, 0.1f, 0.55f), r, 300);
    shade->transform()->SetLocalPosition({0, 0, 8});  // well behind the buttons (see the result screen)
    // The box is 1 deep around z 8, so its near face is at 7.5, well behind the buttons at
    // negative z.
    shade->gameObject()->AddComponent<eng::BoxCollider>()->size = {3000, 3000, 1};
    GameObject* panel = GameObject::Create("Panel", r);
    panel->transform()->SetLocalPosition({0, 40, -2});
    Transform* p = panel->transform();
    MakeSliced("Frame", "dialog_frame", {600, 820}, {0, 0, 0}, p, 301);
    eng::Label* heading = MakeLabel("Heading", "BONUS GAME!", 60, {0, 330, -1}, p, 303, Color::Bytes(255, 210, 60));
    heading->SetEffect(eng::Label::Effect::Outline, Color::Bytes(40, 44, 70), {3, 3});

    // The glow lies between the frame and the preview, both in depth (z 0, -1, -2) and in order
    // number (301, 302, 303).
    eng::Sprite* glow = MakeSprite("Afterglow", "afterglow", {0, 80, -1}, p, 302, 1.3f);
    offer->afterglow = glow->transform();
    offer->screenSpriteRenderer = MakeSprite("Preview", "minigame_preview_0", {0, 80, -2}, p, 303, 1.25f);
    // The index is the type value, so type 3 shows minigame_preview_3; the names must stay in type
    // order.
    for (int i = 0; i < game::MiniGameScene::MAX; ++i) offer->screenSprites.push_back("minigame_preview_" + std::to_string(i));
    eng::Label* name = MakeLabel("TypeText", "", 46, {0, -115, -2}, p, 303, Color::Bytes(58, 66, 96));
    offer->typeText = name;

    // Makes a click handler from a manager method. Both captures are copies, because the handler
    // outlives this function.
    auto click = [self](void (game::MiniGameCheckManager::*method)()) {
        return [self, method] {
            if (auto* m = self.Get()) (m->*method)();
        };
    };
    offer->playButton =
        MakeButton("PlayButton", "button_play_English", {0, -235, -2}, p, 304, click(&game::MiniGameCheckManager::ClickPlayButton))
            ->gameObject();
    // Shares the play button's place exactly, so only one of the two should be active at a time.
    GameObject* reward = MakeButton("RewardButton", "button_video_English", {0, -235, -2}, p, 304,
                                    click(&game::MiniGameCheckManager::ClickRewardButton))
                             ->gameObject();
    eng::SlicedSprite* fade = MakeSliced("RewardFade", "white_rounded_rect", {320, 128}, {0, 0, -1}, reward->transform(), 305);
    fade->SetColor(Color(0.15f, 0.15f, 0.2f, 0.55f));
    offer->rewardFade = fade->gameObject();
    // The fade is a child of the button, so this hides both.
    reward->SetActive(false);
    offer->rewardButton = reward;
    // Hangs under the root, not the panel, so the panel's offset of 40 does not apply: it sits at
    // y -325, while the play button ends up at 40 - 235 = -195.
    offer->noThanksButton = MakeButton("NoThanksButton", "button_no_thanks_English", {0, -325, -2}, r, 304,
                                       click(&game::MiniGameCheckManager::ClickNoThanksButton))
                                ->gameObject();
}

}  // namespace content::minigame
