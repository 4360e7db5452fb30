// The skin shop's item button template. Layout, front to back (the camera
// looks along +z): the markings at z -150, the item's picture around z -80 (a
// crusher model reaches about 60 either way), the card at z 0.
#include "content/rewards/SkinShop.h"
#include "content/ui/Widgets.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIMask.h"
#include "game/rewards/SkinSelectBtn.h"
#include "game/ui/SpriteButtonController.h"

namespace content::rewards {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using namespace content::ui;

namespace {

constexpr float kCard = 160;
constexpr float kPictureZ = -80;
constexpr float kMarkZ = -150;
const Color kInk = Color::Bytes(58, 66, 96);

}  // namespace

GameObject* BuildSkinSelectBtnTemplate() {
    GameObject* root = GameObject::CreatePrefab("SkinSelectBtn");
    auto* btn = root->AddComponent<game::SkinSelectBtn>();

    // The card is the button: pressing it swells everything on it.
    eng::SlicedSprite* card = MakeSliced("Frame", "skin_button_frame", {kCard, kCard}, {0, 0, 0}, root->transform(), -10);
    auto* frame = card->gameObject()->AddComponent<game::SpriteButtonController>();
    frame->targetScale = 1.08f;
    btn->frame = frame;
    Transform* f = card->transform();

    // A soft stand under the crusher; background pictures fill the card instead.
    eng::Sprite* stand = MakeSprite("Stand", "white_dot", {0, -50, -2}, f, -9);
    stand->SetScale({1.9f, 0.45f, 1});
    stand->SetColor(Color(0.25f, 0.28f, 0.4f, 0.22f));
    btn->maskObjects.emplace_back(stand->gameObject());

    GameObject* picture = GameObject::Create("SkinAnchor", f);
    picture->transform()->SetLocalPosition({0, 0, kPictureZ});
    // A tall crusher (its rod reaches up out of sight) is cut at the card's edge.
    auto* clip = picture->AddComponent<eng::UIMask>();
    clip->mode = eng::UIMask::Mode::Clip;
    clip->size = {kCard - 10, kCard - 10};
    btn->skinCreateAnchor = picture->transform();

    GameObject* marks = GameObject::Create("Marks", f);
    marks->transform()->SetLocalPosition({0, 0, kMarkZ});
    Transform* m = marks->transform();

    eng::SlicedSprite* lockBack = MakeSliced("LockBack", "white_rounded_rect", {kCard - 8, kCard - 8}, {0, 0, 0}, m, 5);
    lockBack->SetColor(Color(0.12f, 0.12f, 0.22f, 0.26f));
    btn->lockObjBack = lockBack->gameObject();
    Transform* lb = lockBack->transform();
    btn->lockObj = MakeSprite("Lock", "icon_lock", {0, 40, -1}, lb, 6, 0.46f)->gameObject();
    btn->questionMark = MakeSprite("QuestionMark", "icon_question", {54, 54, -1}, lb, 6, 0.34f)->gameObject();
    eng::SlicedSprite* badge = MakeSliced("PriceBadge", "price_badge", {132, 46}, {0, -52, -1}, lb, 6);
    MakeSprite("Coin", "icon_coin", {-46, 0, -1}, badge->transform(), 7, 0.34f);
    eng::Label* price = MakeLabel("PriceText", "0", 28, {12, 1, -1}, badge->transform(), 7, kInk);
    btn->priceText = price;

    btn->dailyBonusBack = MakeSprite("DailyBonusBack", "daily_bonus_mark_English", {0, -54, 0}, m, 7, 0.8f)->gameObject();

    // Markings of kinds this shop never shows.
    eng::Sprite* video = MakeSprite("RewardedVideoBack", "icon_video", {50, 50, 0}, m, 7, 0.4f);
    video->gameObject()->SetActive(false);
    btn->rewardedVideoBack = video->gameObject();
    eng::SlicedSprite* fade = MakeSliced("NoUseFade", "white_rounded_rect", {kCard - 8, kCard - 8}, {0, 0, -2}, m, 8);
    fade->SetColor(Color(0, 0, 0, 0.5f));
    fade->gameObject()->SetActive(false);
    btn->noUseFade = fade->gameObject();
    eng::SlicedSprite* levelBadge = MakeSliced("LevelBadge", "price_badge", {110, 40}, {0, 56, 0}, m, 6);
    btn->levelText = MakeLabel("LevelText", "Lv.1", 24, {0, 1, -1}, levelBadge->transform(), 7, kInk);
    levelBadge->gameObject()->SetActive(false);
    return root;
}

}  // namespace content::rewards
