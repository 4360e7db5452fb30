// The shop's upgrade dialog: four rows (wash speed, number of cars, wash
// quality, employment), each with its icon, name, level bar and a green buy
// button that carries the next level's prices (meta points over coins) or,
// at the top level, the MAX mark; a close button; and the dimmer the tutorial
// lays over everything but the wash-speed row.
#include <string>

#include "content/carwash/CarWashContent.h"
#include "content/ui/Widgets.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/carwash/MetaUpgradeManager.h"
#include "game/carwash/ProgressBar.h"
#include "game/ui/SpriteButtonController.h"

namespace content::carwash {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
using namespace content::ui;
using game::MetaUpgradeManager;

namespace {

// Over the shop's signs, arrows and joystick, under its counters and the common controls.
constexpr int kBackOrder = 70, kPanelOrder = 72, kRowOrder = 74, kFadeOrder = 86;
const Color kInk = Color::Bytes(58, 66, 96);
constexpr float kRowTop = 250, kRowStep = 190;

struct RowLook {
    const char* name;
    const char* icon;
    void (MetaUpgradeManager::*click)();
};
const RowLook kRows[MetaUpgradeManager::ROW_NUM] = {
    {"Wash speed", "icon_speed", &MetaUpgradeManager::ClickUpgradeCarWashSpeed},
    {"Number of cars", "icon_car", &MetaUpgradeManager::ClickUpgradeNumberOfCars},
    {"Wash quality", "icon_sparkle", &MetaUpgradeManager::ClickUpgradeCarWashQuality},
    {"Employment", "icon_employee", &MetaUpgradeManager::ClickUpgradeEmployment},
};

eng::Label* Price(const char* name, const char* icon, float y, Transform* block, Transform** parentOut) {
    GameObject* parent = GameObject::Create(name, block);
    // The two lines sit 20 above and below the middle; a lone line is moved to it.
    MakeSprite("Icon", icon, {-44, y, -1}, parent->transform(), kRowOrder + 3, 0.34f);
    eng::Label* l = MakeLabel("Text", "0", 30, {16, y, -1}, parent->transform(), kRowOrder + 3);
    l->SetEffect(eng::Label::Effect::Outline, Color::Bytes(20, 70, 30), {2, 2});
    *parentOut = parent->transform();
    return l;
}

void BuildRow(MetaUpgradeManager* dialog, int r, Transform* parent) {
    const float y = kRowTop - r * kRowStep;
    GameObject* row = GameObject::Create(kRows[r].name, parent);
    row->transform()->SetLocalPosition({0, y, 0});
    Transform* t = row->transform();
    MakeSliced("Back", "panel_cream", {600, 170}, {0, 0, 0}, t, kRowOrder);
    MakeSprite("Icon", kRows[r].icon, {-238, 0, -1}, t, kRowOrder + 1, 0.8f);
    MakeLabel("Name", kRows[r].name, 34, {-50, 36, -1}, t, kRowOrder + 1, kInk);

    GameObject* barGo = GameObject::Create("LevelBar", t);
    barGo->transform()->SetLocalPosition({-50, -26, -1});
    const ShopBar bar = MakeShopBar("Bar", "progress_bar_fill_green", {250, 24}, {0, 0, 0}, barGo->transform(), kRowOrder + 1);
    auto* progress = barGo->AddComponent<game::ProgressBar>();
    progress->bar = bar.fill;
    progress->barMask = bar.mask;

    auto click = kRows[r].click;
    game::SpriteButtonController* button =
        MakeScreenButton("UpgradeButton", "button_green", {190, 0, -1}, t, kRowOrder + 2, 1.25f, dialog,
                         [click](MetaUpgradeManager& d) { (d.*click)(); });
    Transform* b = button->transform();
    GameObject* block = GameObject::Create("PriceBlock", b);
    block->transform()->SetLocalPosition({0, 0, -1});
    Transform* metaParent = nullptr;
    Transform* coinParent = nullptr;
    MetaUpgradeManager::Row& out = dialog->rows[r];
    out.bar = progress;
    out.button = button->gameObject();
    out.metaPriceText = Price("MetaPrice", "icon_cash", MetaUpgradeManager::PRICE_LINE_OFFSET, block->transform(), &metaParent);
    out.priceText = Price("CoinPrice", "icon_coin", -MetaUpgradeManager::PRICE_LINE_OFFSET, block->transform(), &coinParent);
    // The MAX mark stands where the prices were.
    GameObject* max = GameObject::Create("MaxText", b);
    max->transform()->SetLocalPosition({0, 0, -1});
    MakeSprite("Mark", "max_mark_English", {0, 0, 0}, max->transform(), kRowOrder + 3, 0.9f);
    max->SetActive(false);
    out.maxText = max;
}

}  // namespace

game::MetaUpgradeManager* BuildUpgradeDialog(Transform* interfaceRoot) {
    GameObject* go = GameObject::Create("MetaUpgradeManager", interfaceRoot);
    auto* dialog = go->AddComponent<MetaUpgradeManager>();
    GameObject* root = GameObject::Create("UpgradeDialog", go->transform());
    root->transform()->SetLocalPosition({0, 0, -6.5f});
    dialog->rootObj = root;
    GameObject* temp = GameObject::Create("Window", root->transform());
    dialog->tempHideObj = temp;
    Transform* t = temp->transform();

    // The backdrop takes the taps that miss the window.
    eng::SlicedSprite* back = MakeCover("Backdrop", Color(0, 0, 0, 0.35f), t, kBackOrder);
    back->gameObject()->AddComponent<eng::BoxCollider>()->size = {kCoverSize, kCoverSize, 1};
    MakeSliced("Panel", "panel", {660, 960}, {0, -20, -1}, t, kPanelOrder);
    eng::Label* title = MakeLabel("Title", "UPGRADE", 56, {0, 400, -2}, t, kPanelOrder + 1, Color::Bytes(255, 214, 60));
    title->SetEffect(eng::Label::Effect::Outline, Color::Bytes(40, 44, 70), {3, 3});
    dialog->closeButton = MakeScreenButton("CloseButton", "button_close", {288, 418, -2}, t, kPanelOrder + 2, 0.75f, dialog,
                                           [](MetaUpgradeManager& d) { d.ClickCloseButton(); })
                              ->gameObject();
    GameObject* rows = GameObject::Create("Rows", t);
    rows->transform()->SetLocalPosition({0, 0, -2});
    for (int r = 0; r < MetaUpgradeManager::ROW_NUM; ++r) BuildRow(dialog, r, rows->transform());

    // The tutorial's dimmer: over the close button and the three lower rows,
    // each piece catching the taps it covers.
    GameObject* fade = GameObject::Create("TutorialFade", t);
    fade->transform()->SetLocalPosition({0, 0, -5});
    const float lowTop = kRowTop - kRowStep * 0.5f;
    const float lowBottom = kRowTop - kRowStep * (static_cast<float>(MetaUpgradeManager::ROW_NUM) - 0.5f);
    const struct {
        Vector3 at;
        eng::Vector2 size;
    } pieces[] = {{{0, (lowTop + lowBottom) * 0.5f, 0}, {640, lowTop - lowBottom}}, {{288, 418, 0}, {120, 120}}};
    for (const auto& p : pieces) {
        eng::SlicedSprite* dim = MakeSliced("Dim", "white_square", p.size, p.at, fade->transform(), kFadeOrder);
        dim->SetColor(Color(0, 0, 0, 0.5f));
        dim->gameObject()->AddComponent<eng::BoxCollider>()->size = {p.size.x, p.size.y, 1};
    }
    fade->SetActive(false);
    dialog->tutorialFadeObj = fade;
    root->SetActive(false);
    return dialog;
}

}  // namespace content::carwash
