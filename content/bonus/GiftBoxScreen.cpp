// The gift-box screen: nine wobbling boxes in a three-by-three grid, the line
// that says how many to choose, the coin label and burst left where a box
// opened, the video offer under its shade, "No thanks" and the leave control.
#include <string>

#include "content/bonus/BonusContent.h"
#include "content/bonus/BonusWidgets.h"
#include "content/ui/CoinFlight.h"
#include "content/ui/Widgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/GiftBoxManager.h"
#include "game/rewards/GiftBoxScript.h"
#include "game/rewards/GiftCoin.h"
#include "game/ui/SpriteButtonController.h"

namespace content::bonus {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using namespace content::ui;

namespace {
constexpr int kBoxes = 9;
constexpr float kPitch = 190;
constexpr float kGridY = 40;

// The label left where a box opened: a coin with the points under it. Its orders are above the
// boxes' kPanelOrder + 3, so a box does not cover it, and "0P" only fills the text until the
// points are set.
GameObject* MakeCoinLabelPrefab() {
    GameObject* prefab = GameObject::CreatePrefab("GiftCoin");
    auto* gift = prefab->AddComponent<game::GiftCoin>();
    MakeSprite("Coin", "icon_coin", {0, 22, 0}, prefab->transform(), kPanelOrder + 5, 0.8f);
    gift->pointText = MakeOutlinedLabel("PointText", "0P", 44, {0, -50, -1}, prefab->transform(), kPanelOrder + 6,
                                        Color::Bytes(255, 226, 90));
    return prefab;
}
}  // namespace

// The manager is made first because the handlers below refer to it. It sits on the holder, outside
// the window that MakeWindow returns hidden.
void BuildGiftBoxScreen(Transform* contentRoot) {
    GameObject* holder = GameObject::Create("GiftBoxManager", contentRoot);
    auto* gifts = holder->AddComponent<game::GiftBoxManager>();
    eng::Ref<game::GiftBoxManager> self = gifts;
    Window w = MakeWindow("GiftBoxScreen", holder->transform(), {680, 1000}, "GIFT BOXES");
    gifts->rootObj = w.root;
    Transform* p = w.panel;

    // The first text comes from the manager's own InfoText, so the wording is kept in one place.
    gifts->infoText = MakeLabel("InfoText", game::GiftBoxManager::InfoText(game::GiftBoxManager::SELECT_NUM), 40,
                                {0, 330, -1}, p, kPanelOrder + 2, Color::Bytes(58, 66, 96));
    GameObject* grid = GameObject::Create("Boxes", p);
    grid->transform()->SetLocalPosition({0, kGridY, -1});
    for (int k = 0; k < kBoxes; ++k) {
        // Boxes run left to right from the top: k 0 is at (-190, 190), k 4 in the middle and k 8
        // at (190, -190). The grid itself is raised by kGridY, so the rows lie at 230, 40 and -150
        // on the panel.
        const float x = (k % 3 - 1) * kPitch, y = (1 - k / 3) * kPitch;
        // The handler copies k, as the loop variable has moved on by the time of a click. The name
        // built here lives until the call ends.
        game::SpriteButtonController* button = MakeButton(("GiftBox" + std::to_string(k)).c_str(), "gift_box",
                                                          {x, y, 0}, grid->transform(), kPanelOrder + 3,
                                                          [self, k] {
                                                              if (game::GiftBoxManager* g = self.Get()) g->ClickGiftBox(k);
                                                          },
                                                          0.8f);
        // Added in the order of k, so the number given to ClickGiftBox is also the box's index in
        // this list. Keep the two in step.
        gifts->giftBox.emplace_back(button->gameObject()->AddComponent<game::GiftBoxScript>());
    }

    // As the grid's handlers do, these check that the manager is still there before calling it.
    auto button = [&](const char* name, const char* sprite, float y, auto call) {
        return MakeButton(name, sprite, {0, y, -2}, p, kPanelOrder + 8,
                          [self, call] {
                              if (game::GiftBoxManager* g = self.Get()) call(*g);
                          })
            ->gameObject();
    };
    GameObject* video = button("RewardButton", "button_video_English", -320,
                               [](game::GiftBoxManager& g) { g.ClicRewardButton(); });
    // Both the label and the shade are children of the video control and appear with it. The
    // label's centre at 84 is above the shade's top edge at 68, so it stays readable while the
    // control is shaded.
    MakeLabel("MoreBoxes", "3 more boxes", 30, {0, 84, -1}, video->transform(), kPanelOrder + 9,
              Color::Bytes(58, 66, 96));
    eng::SlicedSprite* fade = MakeSliced("RewardFade", "white_rounded_rect", {330, 136}, {0, 0, -1}, video->transform(),
                                         kPanelOrder + 9);
    fade->SetColor(Color(0.25f, 0.27f, 0.35f, 0.6f));
    gifts->rewardFade = fade->gameObject();
    gifts->rewardButton = video;
    // "No thanks" and Next share one place and one action. They differ only in the picture, so
    // only one of them should be visible at a time.
    gifts->noThanksButton = button("NoThanksButton", "button_no_thanks_English", -430,
                                   [](game::GiftBoxManager& g) { g.ClickNextButton(); });
    gifts->nextButton = button("NextButton", "button_next_English", -430,
                               [](game::GiftBoxManager& g) { g.ClickNextButton(); });
    // All three start hidden even though the window is hidden too, so that showing the window
    // brings up just the boxes and the text.
    for (auto* b : {gifts->rewardButton.Get(), gifts->noThanksButton.Get(), gifts->nextButton.Get()}) b->SetActive(false);

    gifts->coin = MakeCoinLabelPrefab();
    gifts->giftCoinAnimTemplate = MakeCoinBurstPrefab("GiftBoxCoinBurst");
    gifts->coinMoveAnchor = CoinCounterIcon();
}

}  // namespace content::bonus
