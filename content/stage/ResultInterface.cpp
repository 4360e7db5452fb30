// The result screen: the banner (ordinary or perfect), three star slots, the
// group of five, the coin badge with the coins paid, the coin flight toward
// the coin counter, confetti and sparkles, and the next control.
#include "content/stage/StageContent.h"
#include "content/ui/CoinFlight.h"
#include "content/ui/Celebration.h"
#include "content/ui/RouletteWheel.h"
#include "content/ui/Widgets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "game/rewards/Roulette.h"
#include "game/stage/MainScene.h"
#include "game/stage/ResultCoin.h"
#include "game/stage/ResultManager.h"
#include "game/ui/SpriteButtonController.h"

namespace content::level {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
using namespace content::ui;

namespace {

// Everything on the screen is placed relative to this point, since ResultRoot hangs under the
// object set here without an offset of its own.
constexpr Vector3 kCentre{375, 667, 0};
constexpr int kCoins = 10;
const Color kOutline = Color::Bytes(40, 44, 70);

}  // namespace

// The count is fixed at kCoins whatever amount is paid, so the flight shows that coins arrive, not
// how many.
game::ResultCoin* BuildCoinFlight(Transform* parent, Vector3 pos) {
    return ui::MakeResultCoin(parent, pos, kCoins, 600, 0.6f);
}

void BuildResultScreen(game::MainScene* main, Transform* contentRoot) {
    (void)main;
    // The manager sits one level above ResultRoot, so switching rootObj off hides the screen
    // without switching off the object that carries the manager.
    GameObject* go = GameObject::Create("ResultManager", contentRoot);
    go->transform()->SetLocalPosition(kCentre);
    auto* result = go->AddComponent<game::ResultManager>();
    // The button handlers outlive this function, so each copies this Ref and asks it for the
    // manager at the moment of the click; when it answers null, the click does nothing.
    eng::Ref<game::ResultManager> self = result;
    GameObject* root = GameObject::Create("ResultRoot", go->transform());
    result->rootObj = root;
    Transform* r = root->transform();

    // Sort orders climb from here: 400 for the shade, 410 the banners, 411 the slots, 412 the
    // stars and icons, 413 the stage numbers, 425 the roulette, 430 the buttons. A new element
    // needs a number that fits this ladder.
    MakeCover("Shade", Color(0.05f, 0.06f, 0.12f, 0.35f), r, 400);
    // Both banners take the same place and sort order and neither is hidden here, so only one
    // should be active while the screen shows.
    result->resultSprite = MakeSprite("ResultBanner", "result_banner_English", {0, 340, -1}, r, 410);
    result->perfectSprite = MakeSprite("PerfectBanner", "perfect_banner_English", {0, 340, -1}, r, 410);

    // The three slots form a shallow arch: the middle one stands 35 units higher than its
    // neighbours and is drawn larger.
    const float starX[3] = {-150, 0, 150}, starY[3] = {150, 185, 150};
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* slot = MakeSprite("StarSlot", "rank_star_none", {starX[i], starY[i], -1}, r, 411, i == 1 ? 1.15f : 1.0f);
        eng::Sprite* star = MakeSprite("Star", "rank_star", {0, 0, -1}, slot->transform(), 412, i == 1 ? 1.15f : 1.0f);
        // Only the empty slots show at first. The stars are stored from left to right, so index 0
        // is the left one.
        star->gameObject()->SetActive(false);
        result->starSprites.emplace_back(star);
    }

    // The group of five: slots, the icons of the levels played, their numbers.
    for (int i = 0; i < 5; ++i) {
        // Centres the row of five on x = 0 with a spacing of 120: i = 0 gives -240, i = 2 gives 0
        // and i = 4 gives 240.
        const float x = -240 + i * 120.0f;
        MakeSprite("StageSlot", "stage_icon_base", {x, 0, -1}, r, 411);
        // The last slot has the boss icon because every fifth stage is a boss stage, a rule the
        // stage file's reader enforces.
        GameObject* icon = MakeSprite("StageIcon", i == 4 ? "stage_icon_boss" : "stage_icon", {x, 0, -2}, r, 412)->gameObject();
        result->stageIcons.emplace_back(icon);
        eng::Label* n = MakeLabel("StageNo", std::to_string(i + 1), 30, {x, -62, -2}, r, 413);
        n->SetEffect(eng::Label::Effect::Outline, kOutline, {2, 2});
        // Icons and labels are added in the same pass, so entry i of stageIcons and of
        // stageNoTexts belongs to the same slot.
        result->stageNoTexts.emplace_back(n);
    }

    // The badge and the coin flight both hang under this anchor, so moving it keeps them together.
    GameObject* anchor = GameObject::Create("PointAnchor", r);
    anchor->transform()->SetLocalPosition({0, -170, -1});
    result->pointAnchor = anchor;
    result->getPoint = CoinBadge({300, 96}, -100, 52, anchor->transform());

    // The coin flight: from the badge, spread out, then to the coin counter.
    game::ResultCoin* coins = BuildCoinFlight(anchor->transform(), {-100, 0, -3});
    result->resultCoin = coins;

    // The next and retry controls and the confetti cannons keep to the bottom edge.
    Transform* bottom = MakeEdgeGroup("ResultBottom", ScreenEdge::Bottom, r);
    GameObject* confetti = GameObject::Create("Confetti", bottom);
    confetti->SetLayer(eng::Layer::UI);
    result->confettiEffect = confetti;
    // The outer two mirror each other: -380 goes with -18 and 380 with 18. Change both signs
    // together to keep the burst symmetric.
    result->confettiEffectList.emplace_back(Confetti("ConfettiCentre", {0, -700, -4}, 0, confetti->transform()));
    result->confettiEffectList.emplace_back(Confetti("ConfettiLeft", {-380, -700, -4}, -18, confetti->transform()));
    result->confettiEffectList.emplace_back(Confetti("ConfettiRight", {380, -700, -4}, 18, confetti->transform()));

    // Shares the banners' x and y but hangs under the root, not the bottom edge group, so that it
    // stays on the banner.
    eng::ParticleSystem* sparkle = BannerSparkle({0, 340, -3}, r);
    result->sparkleEffect = sparkle;

    // The double-coins roulette, with its offer at the bottom edge.
    result->roulette = MakeRouletteWheel(bottom, {0, -262, -2}, 425);

    result->nextButton = MakeButton("NextButton", "button_next_English", {0, -470, -1}, bottom, 430,
                                    [self] {
                                        if (auto* m = self.Get()) m->ClickNextButton();
                                    })
                             ->gameObject();
    result->retryButton = MakeButton("RetryButton", "button_retry_English", {0, -600, -1}, bottom, 430,
                                     [self] {
                                         if (auto* m = self.Get()) m->ClickRetryButton();
                                     },
                                     0.8f)
                              ->gameObject();
    result->doubleCoinsButton = MakeButton("DoubleCoinsButton", "button_double_coins_English", {0, -330, -1}, bottom, 430,
                                           [self] {
                                               if (auto* m = self.Get()) m->ClickDoubleCoinsButton();
                                           })
                                    ->gameObject();
    // It stands exactly where the retry button does, so the two must not show together. Declining
    // the offer runs the same handler as the next button.
    result->noThanksButton = MakeButton("NoThanksButton", "button_no_thanks_English", {0, -600, -1}, bottom, 430,
                                        [self] {
                                            if (auto* m = self.Get()) m->ClickNextButton();
                                        })
                                 ->gameObject();
}

}  // namespace content::level
