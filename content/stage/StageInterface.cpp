// The main stage's interface: the level label, the progress bar with its
// percentage and star slots, the combo label, and the title controls (play,
// skin shop, daily bonus, car-wash shop, the ink upgrade), plus the level's
// continue and retry controls, and the first-play hint.
#include "content/stage/StageContent.h"
#include "content/stage/TutorialHintEvents.h"
#include "content/ui/Widgets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/ui/UIMask.h"
#include "game/stage/MainScene.h"
#include "game/ui/SpriteButtonController.h"
#include "game/util/ScalingProduction.h"
#include "game/util/TutorialAnimation.h"

namespace content::level {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
using namespace content::ui;

namespace {

constexpr Vector3 kCentre{375, 667, 0};
constexpr float kBarWidth = 500;
constexpr float kBarY = 420;
// The level label sits above the star slots, and the slots clear of the bar, so
// that "Boss Level", the widest title, never runs into a star.
constexpr float kLevelY = 530;
constexpr float kStarRise = 52;
const Color kOutline = Color::Bytes(40, 44, 70);

eng::Label* Outlined(eng::Label* l) {
    l->SetEffect(eng::Label::Effect::Outline, kOutline, {3, 3});
    return l;
}

// A burst of sparkles for a bought upgrade.
eng::ParticleSystem* UpgradeBurst(Transform* parent) {
    GameObject* go = GameObject::Create("UpgradeEffect", parent);
    go->SetLayer(eng::Layer::UI);
    go->transform()->SetLocalPosition({0, 0, -3});
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 24}};
    ps->shape = eng::ParticleShape::Circle;
    ps->shapeRadius = 30;
    ps->startSpeed = {180, 360};
    ps->startLifetime = {0.4f, 0.7f};
    ps->startSize = {14, 26};
    ps->startColor = eng::ColorRange(Color::Bytes(255, 230, 90), Color::White());
    ps->fadeOut = true;
    ps->endSizeScale = 0.3f;
    ps->sortingOrder = 40;
    return ps;
}

template <class F>
game::SpriteButtonController* Button(const char* name, const std::string& sprite, Vector3 pos, Transform* parent,
                                     float scale, game::MainScene* main, F call) {
    return MakeScreenButton(name, sprite, pos, parent, 10, scale, main, call);
}

}  // namespace

void BuildStageInterface(game::MainScene* main) {
    GameObject* ui = GameObject::Create("StageInterface", main->rootObj->transform());
    ui->transform()->SetLocalPosition(kCentre);
    Transform* root = ui->transform();

    // The level label, the bar, the combo and the retry control keep to the top
    // edge; the title controls and continue to the bottom edge.
    Transform* top = MakeEdgeGroup("StageTop", ScreenEdge::Top, root);
    Transform* bottom = MakeEdgeGroup("StageBottom", ScreenEdge::Bottom, root);

    main->levelText = Outlined(MakeLabel("LevelText", "Level 1", 60, {0, kLevelY, 0}, top, 20));

    // The bar: the fill, with a mask over the share still standing.
    GameObject* bar = GameObject::Create("ProgressBar", top);
    bar->transform()->SetLocalPosition({0, kBarY, 0});
    main->progressNormalLevelObj = bar;
    MakeSliced("Frame", "progress_bar_frame", {kBarWidth + 24, 46}, {0, 0, 1}, bar->transform(), 11);
    GameObject* fillGroup = GameObject::Create("FillGroup", bar->transform());
    eng::SlicedSprite* fill =
        MakeSliced("Fill", "progress_bar_fill_green", {kBarWidth, 28}, {0, 0, 0}, fillGroup->transform(), 12);
    main->progressBar = fill;
    GameObject* holder = GameObject::Create("MaskHolder", bar->transform());
    GameObject* maskGo = GameObject::Create("Mask", holder->transform());
    maskGo->transform()->SetLocalPosition({0, 0, -0.5f});
    auto* mask = maskGo->AddComponent<eng::UIMask>();
    mask->size = {kBarWidth, 40};
    mask->scope = fillGroup->transform();
    main->progressBarMask = mask;
    main->progressText = Outlined(MakeLabel("ProgressText", "0%", 34, {0, 2, -2}, bar->transform(), 14));
    // Star slots at 80, 90 and 100 percent of the bar.
    for (float share : {0.8f, 0.9f, 1.0f}) {
        eng::Sprite* slot = MakeSprite("StarSlot", "rank_star_none", {-kBarWidth * 0.5f + kBarWidth * share, kStarRise, -1},
                                       bar->transform(), 15, 0.5f);
        eng::Sprite* star = MakeSprite("Star", "rank_star", {0, 0, -1}, slot->transform(), 16, 0.5f);
        star->gameObject()->SetActive(false);
        main->starSprites.emplace_back(star);
    }

    eng::Label* combo = Outlined(MakeLabel("ComboText", "0 Combo", 64, {0, 340, 0}, top, 20, Color::Bytes(255, 226, 72)));
    combo->gameObject()->SetActive(false);
    main->comboText = combo;

    // The title controls, a little behind the title overlay so that its play
    // button is the one a tap finds while it shows.
    Transform* t = MakeEdgeGroup("TitleControls", ScreenEdge::Bottom, root, 5);
    main->titleObj = t->gameObject();
    main->startButton = Button("StartButton", "button_play_English", {0, -470, 0}, t, 1.0f, main,
                               [](game::MainScene& m) { m.ClickPlayButton(); })
                            ->gameObject();
    main->shopButton = Button("ShopButton", "button_shop", {-290, -300, 0}, t, 0.9f, main,
                              [](game::MainScene& m) { m.ClickShopButton(); })
                           ->gameObject();
    main->bonusButton = Button("BonusButton", "button_bonus", {-290, -150, 0}, t, 0.9f, main,
                               [](game::MainScene& m) { m.ClickDailyBonusButton(); })
                            ->gameObject();
    main->metaGameButton = Button("MetaGameButton", "button_metagame", {290, -300, 0}, t, 0.9f, main,
                                  [](game::MainScene& m) { m.ClickMetaGameButton(); })
                               ->gameObject();

    GameObject* upgrade = Button("UpgradeButton", "upgrade_button", {290, -110, 0}, t, 0.85f, main,
                                 [](game::MainScene& m) { m.ClickUpgradeBtn(game::MainScene::UpgradeType::INK); })
                              ->gameObject();
    Transform* u = upgrade->transform();
    main->upgradeButtons.emplace_back(upgrade);
    main->upgradePointLevel.emplace_back(Outlined(MakeLabel("UpgradeLevel", "Lv.1", 28, {0, 58, -1}, u, 12)));
    GameObject* coin = MakeSprite("UpgradeCoin", "icon_coin", {-42, -56, -1}, u, 12, 0.36f)->gameObject();
    main->upgradeCoinObjects.emplace_back(coin);
    main->upgradePointText.emplace_back(Outlined(MakeLabel("UpgradePrice", "100", 30, {14, -56, -1}, u, 12)));
    eng::SlicedSprite* shade = MakeSliced("UpgradeFade", "white_rounded_rect", {150, 170}, {0, 0, -2}, u, 13);
    shade->SetColor(Color(0.15f, 0.15f, 0.2f, 0.55f));
    main->upgradeButtonFade.emplace_back(shade->gameObject());
    main->upgradeExclamation.emplace_back(
        MakeSprite("UpgradeMark", "icon_exclamation_mark", {62, 78, -3}, u, 14, 0.5f)->gameObject());
    main->upgradeEffect.emplace_back(UpgradeBurst(u));

    // The level's own controls.
    GameObject* cont = Button("ContinueButton", "button_continue_English", {0, -386, -1}, bottom, 1.0f, main,
                              [](game::MainScene& m) { m.ClickContinueButton(); })
                           ->gameObject();
    cont->SetActive(false);
    main->continueButton = cont;
    GameObject* retry = Button("RetryButton", "button_retry_English", {240, 604, -1}, top, 0.55f, main,
                               [](game::MainScene& m) { m.ClickRetryButton(); })
                            ->gameObject();
    retry->SetActive(false);
    main->retryButton = retry;

    // The first-play hint, in the middle of the screen over the belt: a finger
    // sliding down to the tap spot, a pulsing glow there and the words.
    GameObject* hintGo = GameObject::Create("TutorialHint", root);
    hintGo->transform()->SetLocalPosition({0, 120, -4});
    auto* hint = hintGo->AddComponent<game::TutorialAnimation>();
    GameObject* hintRoot = GameObject::Create("HintRoot", hintGo->transform());
    eng::Sprite* glow = MakeSprite("TapGlow", "white_glow", {17, -300, 1}, hintRoot->transform(), 18, 1.1f);
    glow->SetColor(Color(1, 1, 1, 0.75f));
    auto* pulse = glow->gameObject()->AddComponent<game::ScalingProduction>();
    pulse->mScalingSpeed = 7.0f;
    pulse->mScalingSize = {0.3f, 0.3f, 0};
    eng::Sprite* finger = MakeSprite("Finger", "icon_hand", {17, -150, 0}, hintRoot->transform(), 19, 1.3f);
    eng::Label* words = Outlined(MakeLabel("HintText", "TAP TO CRUSH!", 56, {0, -470, 0}, hintRoot->transform(), 19));
    hint->rootObj = hintRoot;
    hint->fingerObj = finger->gameObject();
    hint->text = words;
    hintGo->AddComponent<TutorialHintEvents>()->hint = hint;

    // What the result screen hides; the next preparation shows both again.
    main->startHideObj = {main->titleObj, main->progressNormalLevelObj};
}

}  // namespace content::level
