// The mini-game result: the banner (ordinary or perfect), the coin badge with
// the coins paid and its coin flight, confetti and sparkles, the next button;
// the retry, double-coins, roulette and no-thanks controls wait hidden.
#include "content/minigame/Fields.h"
#include "content/stage/StageContent.h"
#include "content/ui/Celebration.h"
#include "content/ui/RouletteWheel.h"
#include "content/ui/Widgets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/ui/UIAnchor.h"
#include "game/minigame/MiniGameResultManager.h"
#include "game/stage/ResultCoin.h"
#include "game/ui/SpriteButtonController.h"

namespace content::minigame {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
using namespace content::ui;

// Builds the result screen and stores each part in the manager. The function itself switches
// nothing off, so which banner and which buttons show is decided elsewhere.
void BuildMiniGameResult(Transform* contentRoot) {
    GameObject* go = GameObject::Create("MiniGameResultManager", contentRoot);
    go->transform()->SetLocalPosition({375, 667, 0});
    auto* result = go->AddComponent<game::MiniGameResultManager>();
    // Captured by the click handlers in place of the raw pointer, and tested before each call.
    eng::Ref<game::MiniGameResultManager> self = result;
    GameObject* root = GameObject::Create("MiniGameResultRoot", go->transform());
    result->rootObj = root;
    Transform* r = root->transform();

    // The shade also keeps the finger off the playfield behind it. It stands
    // well behind the buttons: a ray's hit on so wide a box is only good to
    // a unit or so.
    eng::SlicedSprite* shade = MakeCover("Shade", Color(0.05f, 0.06f, 0.12f, 0.45f), r, 400);
    shade->transform()->SetLocalPosition({0, 0, 8});
    // The box reaches from z 7.5 to 8.5 while the buttons stand at z -1, which leaves 8.5 units
    // between them, far more than the error of a hit.
    shade->gameObject()->AddComponent<eng::BoxCollider>()->size = {3000, 3000, 1};
    // The two banners share one place and one order number, so they would overlap if both were
    // active.
    result->resultSprite = MakeSprite("ResultBanner", "result_banner_English", {0, 300, -1}, r, 410);
    result->perfectSprite = MakeSprite("PerfectBanner", "perfect_banner_English", {0, 300, -1}, r, 410);

    // The badge and the coin flight are both children of this anchor, so moving or hiding it takes
    // them along together.
    GameObject* anchor = GameObject::Create("PointAnchor", r);
    anchor->transform()->SetLocalPosition({0, 40, -1});
    result->pointAnchor = anchor;
    result->getPoint = CoinBadge({320, 104}, -106, 58, anchor->transform());
    // The flight's x is the same -106 that the badge is given; change the two together. At z -3 it
    // lies in front of the anchor's own plane.
    result->resultCoin = content::level::BuildCoinFlight(anchor->transform(), {-106, 0, -3});

    GameObject* confetti = GameObject::Create("Confetti", r);
    confetti->SetLayer(eng::Layer::UI);
    result->confettiEffect = confetti;
    // One burst in the middle and two that mirror each other: x -380 goes with -18 and x 380 with
    // 18. All three are children of the confetti object and can be switched with it.
    result->confettiEffectList.emplace_back(Confetti("ConfettiCentre", {0, -700, -4}, 0, confetti->transform()));
    result->confettiEffectList.emplace_back(Confetti("ConfettiLeft", {-380, -700, -4}, -18, confetti->transform()));
    result->confettiEffectList.emplace_back(Confetti("ConfettiRight", {380, -700, -4}, 18, confetti->transform()));
    // Placed at the banners' x and y but at z -3, two units in front of them.
    result->sparkleEffect = BannerSparkle({0, 300, -3}, r);

    GameObject* bottomGo = GameObject::Create("Bottom", r);
    // The controls below are placed from the lower edge of the screen, so a y of 200 means 200
    // above this anchor whatever the screen's height.
    bottomGo->AddComponent<eng::UIAnchor>()->anchorPoint = eng::Anchor::LowerCenter;
    Transform* bottom = bottomGo->transform();
    // Binds a manager method into a handler that keeps its own copies of the reference and the
    // method pointer, since it runs long after this function has returned.
    auto click = [self](void (game::MiniGameResultManager::*method)()) {
        return [self, method] {
            if (auto* m = self.Get()) (m->*method)();
        };
    };
    result->nextButton = MakeButton("NextButton", "button_next_English", {0, 200, -1}, bottom, 430,
                                    click(&game::MiniGameResultManager::ClickNextButton))
                             ->gameObject();
    // Has the same place as the no-thanks button below, {0, 80, -1}, so the two must not be shown
    // together.
    result->retryButton = MakeButton("RetryButton", "button_retry_English", {0, 80, -1}, bottom, 430,
                                     click(&game::MiniGameResultManager::ClickRetryButton), 0.8f)
                              ->gameObject();
    GameObject* doubleCoins = MakeButton("DoubleCoinsButton", "button_double_coins_English", {0, 340, -1}, bottom, 430,
                                         click(&game::MiniGameResultManager::ClickDoubleCoinsButton))
                                  ->gameObject();
    result->doubleCoinsButton = doubleCoins;
    // Lies between the button and its texts, in z (-1 against -2) and in order (431 against 432),
    // so the fade dims the button but not the numbers.
    eng::SlicedSprite* fade = MakeSliced("DoubleCoinsFade", "white_rounded_rect", {340, 128}, {0, 0, -1},
                                         doubleCoins->transform(), 431);
    fade->SetColor(Color(0.15f, 0.15f, 0.2f, 0.55f));
    result->doubleCoinsFade = fade->gameObject();
    result->rewardText_0 = MakeLabel("RewardText0", "100", 36, {60, 0, -2}, doubleCoins->transform(), 432);
    result->rewardText_1 = MakeLabel("RewardText1", "100", 30, {0, 90, -2}, doubleCoins->transform(), 432);
    // Runs the same method as the next button, so declining and going on take one path.
    result->noThanksButton = MakeButton("NoThanksButton", "button_no_thanks_English", {0, 80, -1}, bottom, 430,
                                        click(&game::MiniGameResultManager::ClickNextButton))
                                 ->gameObject();
    result->roulette = MakeRouletteWheel(bottom, {0, 408, -2}, 425);
}

}  // namespace content::minigame
