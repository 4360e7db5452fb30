// The treasure screen: the treasure box filling from the bottom over its dark
// outline with the gauge's per cent beneath, and the opened view: golden rays
// turning behind the prize (a crusher's treasure box or the coin chest), the
// coins of a coin treasure, and the next control.
#include <string>

#include "content/bonus/BonusContent.h"
#include "content/bonus/BonusWidgets.h"
#include "content/ui/CoinFlight.h"
#include "content/ui/Widgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/RewardTreasureManager.h"
#include "game/stage/CrusherListManager.h"
#include "game/stage/ResultCoin.h"
#include "game/ui/SpriteButtonController.h"

namespace content::bonus {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using namespace content::ui;

namespace {
constexpr int kCoins = 10;
// The outline, the clipped box and the prize are all drawn at this one scale. The box has to cover
// its outline exactly, so change it here and not at one of the uses.
constexpr float kBoxScale = 1.6f;
}  // namespace

// The closed and the opened view are built as two groups at the same place on the panel, and the
// manager gets pointers to both so that it can swap them. The opened group and the next button are
// left switched off, so the screen begins with the closed box.
void BuildTreasureScreen(Transform* contentRoot) {
    GameObject* holder = GameObject::Create("RewardTreasureManager", contentRoot);
    auto* treasure = holder->AddComponent<game::RewardTreasureManager>();
    // The button's handler outlives this function, so it keeps this handle instead of the raw
    // pointer and asks it again at each click. When it gives null the click does nothing.
    eng::Ref<game::RewardTreasureManager> self = treasure;
    Window w = MakeWindow("TreasureScreen", holder->transform(), {640, 820}, "TREASURE");
    treasure->rootObj = w.root;
    Transform* p = w.panel;

    treasure->coinBoxSprite = "treasure_box_coin";
    treasure->Stage3Sprite = "treasure_box_stage3";
    // The place in the list equals the number in the sprite's name, from treasure_box_boss_0 up to
    // BOSS_WASHER_NUM - 1.
    for (int k = 0; k < game::CrusherListManager::BOSS_WASHER_NUM; ++k)
        treasure->BossSpriteList.push_back("treasure_box_boss_" + std::to_string(k));

    // Closed: the box's dark outline, the box itself clipped to the gauge.
    GameObject* closed = GameObject::Create("TreasureBoxGroup", p);
    closed->transform()->SetLocalPosition({0, 40, -1});
    // The outline is the same sprite as the box, tinted dark and half transparent, one sorting
    // order below it.
    eng::Sprite* back = MakeSprite("BoxBack", "treasure_box_coin", {0, 0, 0}, closed->transform(), kPanelOrder + 2,
                                   kBoxScale);
    back->SetColor(Color(0.18f, 0.2f, 0.3f, 0.55f));
    treasure->treasureBoxBackImage = back;
    GameObject* boxGo = GameObject::Create("Box", closed->transform());
    boxGo->transform()->SetLocalPosition({0, 0, -1});
    auto* box = boxGo->AddComponent<eng::ClippedSprite>();
    box->SetSprite(AtlasOf("treasure_box_coin"), "treasure_box_coin");
    box->SetScale({kBoxScale, kBoxScale, 1});
    box->sortingOrder = kPanelOrder + 3;
    treasure->treasureBoxImage = box;
    treasure->percentText = MakeOutlinedLabel("PercentText", "0%", 72, {0, -210, -2}, closed->transform(),
                                              kPanelOrder + 4);
    treasure->treasureBoxGroup = closed;

    // Opened: the rays, the prize scaled in, the coins of a coin treasure.
    GameObject* opened = GameObject::Create("GetSkinGroup", p);
    opened->transform()->SetLocalPosition({0, 40, -1});
    treasure->afterglowSprite = MakeSprite("Afterglow", "afterglow", {0, 0, 0}, opened->transform(), kPanelOrder + 2, 1.2f)
                                    ->gameObject();
    // The prize hangs from an anchor of its own, so the anchor can be scaled without touching the
    // rays or the caption, while the sprite keeps kBoxScale.
    GameObject* anchor = GameObject::Create("TreasureAnchor", opened->transform());
    anchor->transform()->SetLocalPosition({0, 0, -1});
    treasure->treasureAnchor = anchor;
    treasure->treasureResultImage =
        MakeSprite("Prize", "treasure_box_coin", {0, 0, 0}, anchor->transform(), kPanelOrder + 3, kBoxScale);
    MakeOutlinedLabel("GotIt", "YOU GOT IT!", 52, {0, -210, -2}, opened->transform(), kPanelOrder + 4,
                      Color::Bytes(255, 226, 90));

    GameObject* coinAnchor = GameObject::Create("ResultCoinAnchor", opened->transform());
    coinAnchor->transform()->SetLocalPosition({0, -120, -3});
    treasure->resultCoinAnchor = coinAnchor;
    MakeSliced("CoinBadge", "coin_badge", {260, 84}, {0, 0, 0}, coinAnchor->transform(), kPanelOrder + 5);
    MakeSprite("CoinIcon", "icon_coin", {-86, 0, -1}, coinAnchor->transform(), kPanelOrder + 6, 0.7f);
    treasure->getPoint = MakeOutlinedLabel("GetPoint", "+1000", 46, {24, 0, -1}, coinAnchor->transform(),
                                           kPanelOrder + 6, Color::Bytes(255, 226, 90));
    // The coins share the icon's place, x = -86, one step nearer in z. If the icon moves, move
    // this too.
    treasure->resultCoin = MakeResultCoin(coinAnchor->transform(), {-86, 0, -2}, kCoins, kCoinOrder, 0.55f);
    treasure->getSkinGroup = opened;
    opened->SetActive(false);

    GameObject* next = MakeButton("NextButton", "button_next_English", {0, -320, -3}, p, kPanelOrder + 8, [self] {
                           if (game::RewardTreasureManager* t = self.Get()) t->ClickNextButton();
                       })->gameObject();
    // The button hangs from the panel and not from either group, so swapping the groups does not
    // show or hide it; it needs its own switch.
    next->SetActive(false);
    treasure->nextButton = next;
}

}  // namespace content::bonus
