// The skin shop screen. Index:
//   Layout         where things sit, relative to the screen's centre (750 x 1334)
//   Sample area    the panel, the turning crusher holder and the background holder
//   List           tabs, the clipped window with its scroll view, pages and anchors,
//                  arrows and bar, the selection frame
//   Controls       buy, video and return (bottom edge), the unlock burst, the coin flight
#include "content/rewards/SkinShop.h"

#include "content/stage/StageContent.h"
#include "content/ui/Widgets.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIMask.h"
#include "game/rewards/SkinSelectManager.h"
#include "game/stage/ResultCoin.h"
#include "game/rewards/SkinSelectScene.h"
#include "game/ui/ScrollBarManager.h"
#include "game/ui/ScrollManager.h"
#include "game/ui/SpriteButtonController.h"

namespace content::rewards {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
using namespace content::ui;

namespace {

// ---- Layout ----------------------------------------------------------------------------------------------------

const Color kBackdrop = Color::Bytes(112, 96, 214);
const Color kShade = Color(0.12f, 0.12f, 0.2f, 0.55f);

// The sample area.
constexpr float kSampleY = 305;
// Centred at y 305, the panel runs from 70 to 540, just clear of the tab headers, which end at 69.
constexpr float kSampleW = 640, kSampleH = 470;
// The list: four columns of 48 grid units show in the window.
constexpr float kListY = -215;
// Fits four columns and two rows of 172.8: 691.2 wide and 345.6 high, with a few units to spare.
constexpr float kWindowW = 700, kWindowH = 346;
// 172.8 interface units. The 48 must agree with the button gaps set in BuildSkinShop, or the
// window and the grid's start no longer match the buttons.
constexpr float kColumn = 48 * kGridScale;
constexpr float kTabsY = 22;
constexpr float kBarY = -412;
// Far back: the models in the list and the sample stand between z 100 and 700.
constexpr float kListZ = 300;
constexpr float kPanelZ = 800;

// Fixes the sorting order at 30 for the shop's buttons; fades at 31 and the marks on the buttons
// at 32 rely on this to draw over them.
template <class F>
game::SpriteButtonController* Control(const char* name, const std::string& sprite, Vector3 pos, Transform* parent,
                                      float scale, game::SkinSelectScene* shop, F call) {
    return MakeScreenButton(name, sprite, pos, parent, 30, scale, shop, call);
}

// A shade over a control: shown while the control has nothing to do.
GameObject* Fade(const char* name, eng::Vector2 size, Transform* control) {
    // As a child of the control the shade moves and scales with it; z -1 and order 31 put it in
    // front of the picture.
    eng::SlicedSprite* fade = MakeSliced(name, "white_rounded_rect", size, {0, 0, -1}, control, 31);
    fade->SetColor(kShade);
    return fade->gameObject();
}

// ---- Sample area -----------------------------------------------------------------------------------------------

game::SkinSelectManager* BuildSampleArea(Transform* ui) {
    GameObject* area = GameObject::Create("SampleArea", ui);
    area->transform()->SetLocalPosition({0, kSampleY, 0});
    auto* sample = area->AddComponent<game::SkinSelectManager>();
    Transform* a = area->transform();
    MakeSliced("SamplePanel", "panel", {kSampleW, kSampleH}, {0, 0, kPanelZ}, a, -20);
    MakeSprite("SampleGlow", "afterglow", {0, -10, kPanelZ - 10}, a, -19, 1.15f)->SetColor(Color(1, 1, 1, 0.55f));

    // Both holders are cut at the panel's inner edge.
    GameObject* clip = GameObject::Create("SampleClip", a);
    // Cuts just what hangs below this object, so the panel and its glow stay whole. The size
    // leaves 12 units at either side and 14 at top and bottom.
    auto* mask = clip->AddComponent<eng::UIMask>();
    mask->mode = eng::UIMask::Mode::Clip;
    mask->size = {kSampleW - 24, kSampleH - 28};

    // Seen a little from above, turning on its stand.
    GameObject* view = GameObject::Create("SampleView", clip->transform());
    view->transform()->SetLocalPosition({0, -40, 420});
    // The tilt sits on the parent, so turning the holder about its own upright axis leaves the
    // viewing angle alone.
    view->transform()->SetLocalEulerAngles({12, 0, 0});
    GameObject* washer = GameObject::Create("WasherHolder", view->transform());
    sample->washerCreateAnchor = washer->transform();

    GameObject* bg = GameObject::Create("BackGroundHolder", clip->transform());
    bg->transform()->SetLocalPosition({0, 0, 400});
    bg->transform()->SetLocalScale({1.45f, 1.45f, 1});
    sample->backGroundCreateAnchor = bg->transform();
    sample->previewScale = 0.8f;
    return sample;
}

// ---- List ------------------------------------------------------------------------------------------------------

void BuildTabs(game::SkinSelectScene* shop, Transform* ui) {
    // The index is the tab's number and must keep the same order as the pages in BuildList. If
    // TAB_NUM grows, both arrays need a new entry, as the unfilled ones would be null.
    const char* icons[game::SkinSelectScene::TAB_NUM] = {"icon_hammer", "icon_picture"};
    for (int i = 0; i < game::SkinSelectScene::TAB_NUM; ++i) {
        GameObject* holder = GameObject::Create(i == 0 ? "CrusherTab" : "BackGroundTab", ui);
        // Steps of 190 for headers 180 wide leave a gap of 10: the first is centred at -250, the
        // second at -60.
        holder->transform()->SetLocalPosition({-250 + 190.0f * static_cast<float>(i), kTabsY, 0});
        // The headers tuck in behind the list's panel; the current one stands up.
        eng::SlicedSprite* tab = MakeSliced("TabHeader", "tab_on", {180, 96}, {0, -1, kPanelZ + 5}, holder->transform(), -21);
        auto* button = tab->gameObject()->AddComponent<game::SpriteButtonController>();
        // The click handler holds a reference it checks on use instead of a bare pointer, so a
        // click does nothing once the shop is gone. The index is captured by value because the
        // loop variable doesn't outlive its pass.
        eng::Ref<game::SkinSelectScene> self = shop;
        button->AddClickEvent([self, i] {
            if (game::SkinSelectScene* s = self.Get()) s->ClickTabButton(i);
        });
        MakeSprite("Icon", icons[i], {0, 8, -1}, tab->transform(), -20, 0.62f);
        shop->tabSprite[i] = tab->gameObject();
    }
}

// Makes the track, the knob and two empty anchors marking the ends of the knob's travel, then ties
// them to the scroll view. BuildList calls it last, when that view exists.
void BuildScrollBar(game::ScrollManager* scroll, Transform* ui) {
    GameObject* bar = GameObject::Create("ScrollBar", ui);
    bar->transform()->SetLocalPosition({0, kBarY, 0});
    auto* manager = bar->AddComponent<game::ScrollBarManager>();
    eng::SlicedSprite* track = MakeSliced("Track", "scrollbar_track", {kWindowW - 100, 22}, {0, 0, 0}, bar->transform(), 3);
    // Twice as high as the drawn track of 22, which makes the thin bar easier to hit with a
    // finger.
    track->gameObject()->AddComponent<eng::BoxCollider>()->size = {kWindowW - 100, 44, 1};
    manager->background = track->transform();
    GameObject* start = GameObject::Create("Start", bar->transform());
    // The anchors lie at -280 and 280, each 20 short of the track's end. They mark positions for
    // the knob, not its edges.
    start->transform()->SetLocalPosition({-(kWindowW - 140) / 2, 0, 0});
    GameObject* end = GameObject::Create("End", bar->transform());
    end->transform()->SetLocalPosition({(kWindowW - 140) / 2, 0, 0});
    manager->scrollStartAnchor = start->transform();
    manager->scrollEndAnchor = end->transform();
    eng::SlicedSprite* knob = MakeSliced("Knob", "scrollbar_knob", {90, 30}, {0, 0, -1}, bar->transform(), 4);
    // Reaches 10 units past the drawn knob on all four sides, again for the finger.
    knob->gameObject()->AddComponent<eng::BoxCollider>()->size = {110, 50, 1};
    manager->knob = knob->transform();
    scroll->isScrollBar = true;
    scroll->scrollBarManager = manager;
}

// Sets up the clipped window, the scroll view reading touches in it, a page of buttons per tab and
// the markers around them. The pages are left empty apart from an anchor where buttons can be
// attached.
void BuildList(game::SkinSelectScene* shop, Transform* ui) {
    MakeSliced("ListPanel", "panel", {kWindowW + 24, kWindowH + 86}, {0, kListY - 13, kPanelZ}, ui, -15);

    // The window shows four columns; the scroll view reads touches inside it.
    GameObject* window = GameObject::Create("ListWindow", ui);
    window->transform()->SetLocalPosition({0, kListY, kListZ});
    auto* mask = window->AddComponent<eng::UIMask>();
    mask->mode = eng::UIMask::Mode::Clip;
    mask->size = {kWindowW, kWindowH};
    shop->scrollWindow = mask;
    auto* scroll = window->AddComponent<game::ScrollManager>();
    scroll->scrollTypeHorizon = game::ScrollManager::LEFT;
    // Top, bottom, left and right edges measured from the window's centre: 173, -173, -350 and
    // 350.
    scroll->scrollTourchArea = {kWindowH / 2, -kWindowH / 2, -kWindowW / 2, kWindowW / 2};
    shop->scrollManager = scroll;

    // In the grid's own units: a page starts at the first column's centre.
    GameObject* grid = GameObject::Create("Grid", window->transform());
    // Puts the first button's centre at x -350 + 86.4 = -263.6, half a column in from the left
    // edge. With y at 86.4, a second row one gap lower comes to -86.4, so the two rows sit evenly
    // about the window's middle.
    grid->transform()->SetLocalPosition({-kWindowW / 2 + kColumn / 2, kColumn / 2, 0});
    grid->transform()->SetLocalScale({kGridScale, kGridScale, kGridScale});
    const char* pages[game::SkinSelectScene::TAB_NUM] = {"CrusherPage", "BackGroundPage"};
    for (int i = 0; i < game::SkinSelectScene::TAB_NUM; ++i) {
        GameObject* page = GameObject::Create(pages[i], grid->transform());
        GameObject* anchor = GameObject::Create("ButtonAnchor", page->transform());
        shop->skinBtnCreateAnchors[i] = anchor->transform();
        // The first page alone starts active, matching the one handed to the scroll view below.
        if (i != 0) page->SetActive(false);
    }
    // The page itself is what scrolls, the anchor's parent. The loop above must have filled the
    // anchors by now.
    scroll->scrollObj = shop->skinBtnCreateAnchors[0]->Parent();

    // The frame around the chosen item, in front of its picture.
    GameObject* selectFrame = GameObject::Create("SelectSkinFrame", window->transform());
    // Hangs under the window, not the scaled grid, so its size is in interface units: 176 just
    // encloses a column of 172.8. At z 300 - 160 = 140 it comes in front of the list yet stays
    // behind the 100 limit kept for dialogs.
    eng::SlicedSprite* band = MakeSliced("Band", "select_frame", {176, 176}, {0, 0, -160}, selectFrame->transform(), 9);
    // The middle is left open so the item's picture can be seen.
    band->SetBorderOnly(true);
    shop->selectSkinFrame = selectFrame->transform();

    // The arrows say there is more to either side; they breathe together.
    GameObject* pulse = GameObject::Create("ScrollArrows", ui);
    pulse->transform()->SetLocalPosition({0, kListY, 0});
    const char* arrows[2] = {"icon_arrow_left", "icon_arrow_right"};
    for (int i = 0; i < 2; ++i) {
        // These belong to the interface, not the window, so the mask doesn't cut them where they
        // overhang its edges at 350.
        eng::Sprite* dot = MakeSprite(i == 0 ? "ArrowLeft" : "ArrowRight", "white_dot", {i == 0 ? -338.0f : 338.0f, 0, 0},
                                      pulse->transform(), 20, 0.85f);
        dot->SetColor(Color(0.23f, 0.26f, 0.38f, 0.8f));
        MakeSprite("Arrow", arrows[i], {0, 0, -1}, dot->transform(), 21, 0.45f);
        // Keeps the dot, not the arrow: switching the dot off hides its child arrow too.
        shop->scrollArrow[i] = dot->gameObject();
    }
    BuildScrollBar(scroll, ui);
}

// ---- Controls --------------------------------------------------------------------------------------------------

void BuildControls(game::SkinSelectScene* shop, Transform* ui) {
    // The controls keep to the bottom edge, just behind the message box's touch
    // block (z 0).
    Transform* b = MakeEdgeGroup("BottomControls", ScreenEdge::Bottom, ui, 110);
    // Height and depth come from the scene class, so the three buttons line up and follow any
    // change made there.
    const float y = game::SkinSelectScene::BUY_BUTTON_Y, z = game::SkinSelectScene::BUY_BUTTON_Z;

    game::SpriteButtonController* buy =
        Control("BuyButton", "button_buy_English", {0, y, z}, b, 0.9f, shop, [](game::SkinSelectScene& s) { s.ClickBuyButton(); });
    shop->buyButton = buy;
    shop->buyButtonFade = Fade("BuyButtonFade", {266, 104}, buy->transform());
    eng::Sprite* check = MakeSprite("CheckObj", "icon_lock", {118, 40, -2}, buy->transform(), 32, 0.5f);
    shop->checkObj = check->gameObject();
    eng::Sprite* free = MakeSprite("FreeObj", "free_mark_English", {0, 70, -2}, buy->transform(), 32, 0.8f);
    // Off from the start; the shop keeps the reference for showing it.
    free->gameObject()->SetActive(false);
    shop->freeObj = free->gameObject();

    game::SpriteButtonController* video = Control("RewardVideoButton", "button_video_English", {262, y, z}, b, 0.68f, shop,
                                                  [](game::SkinSelectScene& s) { s.ClickRewardVideoButton(); });
    shop->rewardVideoButton = video;
    shop->rewardVideoButtonFade = Fade("RewardVideoButtonFade", {214, 84}, video->transform());
    MakeLabel("RewardAmount", "+1000", 26, {0, -62, -2}, video->transform(), 32)
        ->SetEffect(eng::Label::Effect::Outline, Color::Bytes(60, 40, 20), {2, 2});

    // This one gets no shade, unlike buy and video.
    shop->returnButton = Control("ReturnButton", "button_return", {-282, y, z}, b, 0.85f, shop,
                                 [](game::SkinSelectScene& s) { s.ClickReturnButton(); });

    GameObject* randomUnlock = GameObject::Create("RandomUnlockCollider", ui);
    randomUnlock->SetActive(false);
    shop->randomUnlockCollider = randomUnlock;
}

// Prepares a single round burst above the sample and returns it unstarted; nothing plays until the
// owner asks for it.
eng::ParticleSystem* BuildUnlockEffect(Transform* ui) {
    GameObject* go = GameObject::Create("UnlockEffect", ui);
    go->SetLayer(eng::Layer::UI);
    go->transform()->SetLocalPosition({0, kSampleY - 20, 60});
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    // Otherwise the burst would go off as soon as the screen appeared.
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.3f;
    // With no steady flow, the 48 particles released at time 0 are the whole effect.
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 48}};
    ps->shape = eng::ParticleShape::Circle;
    ps->shapeRadius = 60;
    ps->startSpeed = {260, 560};
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSize = {16, 34};
    ps->startRotation = {0, 360};
    ps->startColor = eng::ColorRange(Color::Bytes(255, 226, 90), Color::White());
    ps->drag = 1.5f;
    ps->fadeOut = true;
    // Particles shrink to 0.3 of their size as they fade, so one of 34 ends at about 10.
    ps->endSizeScale = 0.3f;
    // Above the buttons at 30 and their marks at 32.
    ps->sortingOrder = 40;
    return ps;
}

}  // namespace

// Assembles the screen under the shop's rootObj, which must exist beforehand, and fills in the
// controller's references as the parts are made. Positions in the helpers count from the screen's
// centre because the common parent is moved there first.
void BuildSkinShop(game::SkinSelectScene* shop) {
    GameObject* uiGo = GameObject::Create("ShopInterface", shop->rootObj->transform());
    uiGo->transform()->SetLocalPosition(kScreenCentre);
    Transform* ui = uiGo->transform();
    eng::SlicedSprite* back = MakeCover("ShopBack", kBackdrop, ui, -30);
    // Lies 50 behind the panels at 800, making it the furthest layer.
    back->transform()->SetLocalPosition({0, 0, kPanelZ + 50});

    shop->skinSelectManager = BuildSampleArea(ui);
    BuildTabs(shop, ui);
    BuildList(shop, ui);
    BuildControls(shop, ui);
    shop->unlockEffect = BuildUnlockEffect(ui);
    // Starts at the same x and y as the unlock burst, but nearer the camera.
    shop->resultCoin = level::BuildCoinFlight(ui, {0, kSampleY - 20, -10});
    shop->selectSkinBtnTemplate = BuildSkinSelectBtnTemplate();
    // In grid units: 48 x 3.6 = 172.8 on screen, the same step that kColumn uses.
    shop->BUTTON_HORIZONTAL_GAP = 48;
    shop->BUTTON_VERTICAL_GAP = 48;
}

}  // namespace content::rewards
