// The shop's interface: the meta-point counter with its count-up, the day's
// gauge, the signs, guide arrows and bubbles that follow the stations and the
// customers, the character's action bar, the floating joystick, the day's
// confetti, the tutorial's dimmer and the debug controls.
#include <string>
#include <vector>

#include "content/carwash/CarWashContent.h"
#include "content/carwash/ShopDataFile.h"
#include "content/ui/Widgets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UIMask.h"
#include "game/carwash/MetaCharacter.h"
#include "game/carwash/MetaCustomerGaugeManager.h"
#include "game/carwash/MetaCustomerManager.h"
#include "game/carwash/MetaEmployee.h"
#include "game/carwash/MetaEdgeOfScreen.h"
#include "game/carwash/MetaEmployeeManager.h"
#include "game/carwash/MetaRegister.h"
#include "game/carwash/MetaCarWashButton.h"
#include "game/carwash/MetaGoodsShelf.h"
#include "game/carwash/MetaGoodsStock.h"
#include "game/carwash/MetaStageManager.h"
#include "game/carwash/MetaUpgradeArea.h"
#include "game/carwash/MetaGameScene.h"
#include "game/carwash/MetaSpeechBubble.h"
#include "game/carwash/MetaUIManager.h"
#include "game/save/MetaGameParameters.h"
#include "game/ui/SpriteButtonController.h"

namespace content::carwash {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
using namespace content::ui;
using game::MetaUIManager;

namespace {

// The interface root is placed at this point and the positions in the builders below are offsets
// from it. For example, the offset (-375, 667) of the InterfaceLeftTop corner adds up to (0,
// 1334), and (375, -667) would add up to (750, 0).
constexpr Vector3 kCentre{375, 667, 0};
const Color kOutline = Color::Bytes(40, 44, 70);
const Color kInk = Color::Bytes(58, 66, 96);

// Drawing order of the shop's interface: under the common controls (100) and
// every dialog (200 up).
constexpr int kBarOrder = 20, kBubbleOrder = 24, kSignOrder = 30, kArrowOrder = 34, kJoystickOrder = 60;
// Builders add up to 3 to kCounterOrder, so the counters reach 93 and stay under the confetti at
// 95. The fade at 98 covers both and still lies under the common controls. Keep new offsets inside
// these gaps, or a counter part would show through the dimmer.
constexpr int kCounterOrder = 90, kConfettiOrder = 95, kFadeOrder = 98;

// Changes the label in place and hands the same pointer back, so it can wrap a MakeLabel call
// inside an expression.
eng::Label* Outlined(eng::Label* l) {
    l->SetEffect(eng::Label::Effect::Outline, kOutline, {3, 3});
    return l;
}

}  // namespace

// Builds a frame with a fill one order above it and returns the root, fill and mask for the caller
// to hand to whichever component drives the bar. The frame is 16 wider and 14 taller than the
// fill: a 300 by 26 bar gets a 316 by 40 frame, a rim of 8 at the sides and 7 above and below.
ShopBar MakeShopBar(const char* name, const char* fillSprite, eng::Vector2 size, Vector3 pos, Transform* parent, int order) {
    ShopBar bar;
    bar.root = GameObject::Create(name, parent);
    bar.root->transform()->SetLocalPosition(pos);
    MakeSliced("Frame", "progress_bar_frame", {size.x + 16, size.y + 14}, {0, 0, 1}, bar.root->transform(), order);
    GameObject* fillGroup = GameObject::Create("FillGroup", bar.root->transform());
    bar.fill = MakeSliced("Fill", fillSprite, size, {0, 0, 0}, fillGroup->transform(), order + 1);
    GameObject* holder = GameObject::Create("MaskHolder", bar.root->transform());
    GameObject* maskGo = GameObject::Create("Mask", holder->transform());
    maskGo->transform()->SetLocalPosition({0, 0, -0.5f});
    bar.mask = maskGo->AddComponent<eng::UIMask>();
    // The mask starts centred on the fill with exactly its width, so any sideways shift between
    // the two changes their overlap at once. The 10 extra units of height leave 5 of slack above
    // and below, which keeps the fill's top and bottom edges clear of the mask's border.
    bar.mask->size = {size.x, size.y + 10};
    // The scope is the fill's own group, a sibling of the frame. Anything added to FillGroup comes
    // under the mask, while the frame stays outside it.
    bar.mask->scope = fillGroup->transform();
    return bar;
}

namespace {

// Hangs the badge and the day's gauge on one top-edge group, so that a single entry in the scene's
// hide list covers them both. The labels go to the UI manager, while the bar and the day texts go
// to the gauge component.
void BuildTopBar(game::MetaGameScene* scene, MetaUIManager* ui, Transform* root) {
    Transform* t = MakeEdgeGroup("MetaTop", ScreenEdge::Top, root);
    GameObject* top = t->gameObject();

    GameObject* badge = MakeSliced("MetaPointBadge", "coin_badge", {250, 76}, {-210, 604, 0}, t, kCounterOrder)->gameObject();
    MakeSprite("MetaPointIcon", "icon_cash", {-100, 0, -1}, badge->transform(), kCounterOrder + 1, 0.62f);
    eng::Label* points = MakeLabel("MetaPointText", "0", 42, {20, 0, -1}, badge->transform(), kCounterOrder + 1);
    points->SetEffect(eng::Label::Effect::Outline, Color::Bytes(20, 60, 30), {2, 2});
    ui->pointText = points;
    eng::Label* gain = MakeLabel("AddMetaPointText", "+0", 40, {20, -50, -1}, badge->transform(), kCounterOrder + 2,
                                 Color::Bytes(150, 255, 150));
    gain->SetEffect(eng::Label::Effect::Outline, Color::Bytes(20, 60, 30), {2, 2});
    // The gain label is built hidden with a placeholder text; the manager keeps the pointer and
    // can fill it in before showing it.
    gain->gameObject()->SetActive(false);
    ui->addPointText = gain;

    GameObject* gaugeGo = GameObject::Create("CustomerGauge", t);
    gaugeGo->transform()->SetLocalPosition({0, 517, 0});
    auto* gauge = gaugeGo->AddComponent<game::MetaCustomerGaugeManager>();
    // The shadow is a second label, one order below the day text and shifted 3 right and 3 down:
    // (3, 41) against (0, 44). The two texts are not linked, so the gauge receives both and a new
    // day has to be written to each.
    eng::Label* shadow = MakeLabel("DayTextShadow", "Day 1", 44, {3, 41, 0}, gaugeGo->transform(), kCounterOrder,
                                   Color(0, 0, 0, 0.45f));
    eng::Label* day = Outlined(MakeLabel("DayText", "Day 1", 44, {0, 44, -1}, gaugeGo->transform(), kCounterOrder + 1));
    gauge->dayText = day;
    gauge->dayTextShadow = shadow;
    MakeSprite("CarIcon", "icon_car", {-185, 0, -1}, gaugeGo->transform(), kCounterOrder + 3, 0.5f);
    const ShopBar bar = MakeShopBar("DayBar", "progress_bar_fill_blue", {300, 26}, {0, 0, 0}, gaugeGo->transform(), kCounterOrder);
    gauge->progressBar = bar.fill;
    gauge->progressBarMask = bar.mask;
    // The whole top group is registered rather than its parts, so later additions under it are
    // covered too.
    scene->hideRecordObj.emplace_back(top);
}

// The picture of each sign, in sign order.
const char* const kSignPictures[MetaUIManager::SIGN_MAX_NUM] = {
    "sign_wash_button", "sign_wash_button", "sign_wash_button", MetaUIManager::SIGN_EXCLAMATION,
    "sign_goods_register", "sign_upgrade", "sign_goods_shelf", "sign_goods_shelf", "sign_goods_shelf",
    "sign_goods_shelf", "sign_goods_stock", "sign_goods_stock", "sign_goods_stock", "sign_goods_stock"};

// Creates one hidden sign per sign index. The position in signSprites is the index itself and also
// selects the picture, so each pass must append exactly one sprite, and the picture table must
// keep the order of the manager's sign constants.
void BuildSigns(MetaUIManager* ui, Transform* root) {
    GameObject* signs = GameObject::Create("Signs", root);
    signs->transform()->SetLocalPosition({0, 0, -2});
    const char* const* pictures = kSignPictures;
    for (int i = 0; i < MetaUIManager::SIGN_MAX_NUM; ++i) {
        eng::Sprite* sign = MakeSprite("Sign", pictures[i], {0, 0, 0}, signs->transform(), kSignOrder, 0.62f);
        // The pin's tip marks the point it stands over.
        sign->SetAnchor(eng::Anchor::LowerCenter);
        sign->gameObject()->SetActive(false);
        ui->signSprites.emplace_back(sign);
        // The car count belongs to the first wash button's sign only. Being a child of that sign,
        // the label moves and hides with it.
        if (i == MetaUIManager::SIGN_CAR_WASH_BUTTON_0) {
            eng::Label* n = Outlined(MakeLabel("NumberOfCars", "1", 34, {30, 70, -1}, sign->transform(), kSignOrder + 2));
            ui->numberOfCarsIconText = n;
        }
    }
}

// Each arrow is three levels deep: the outer object is what the manager holds and can place or
// hide, Bob sits between, and the picture hangs below it. With its anchor at the bottom and an
// offset of 90, the picture's lower edge is 90 units above the point the arrow is placed on.
void BuildArrows(MetaUIManager* ui, Transform* root) {
    GameObject* arrows = GameObject::Create("Arrows", root);
    arrows->transform()->SetLocalPosition({0, 0, -3});
    for (int i = 0; i < MetaUIManager::ARROW_MAX_NUM; ++i) {
        GameObject* arrow = GameObject::Create("Arrow", arrows->transform());
        // A separate level lets the picture be moved up and down without disturbing the position
        // of the arrow object that the manager stores.
        GameObject* bob = GameObject::Create("Bob", arrow->transform());
        eng::Sprite* s = MakeSprite("Picture", "guide_arrow", {0, 90, 0}, bob->transform(), kArrowOrder, 0.6f);
        s->SetAnchor(eng::Anchor::LowerCenter);
        arrow->SetActive(false);
        ui->arrowObjects.emplace_back(arrow);
    }
}

// Builds one emitter that stays quiet until it is played. A positive tilt leans to the left, so
// the right-hand emitter uses 22 and the left-hand one -22, and both throw towards the middle.
eng::ParticleSystem* Confetti(const char* name, Vector3 pos, float tilt, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(eng::Layer::UI);
    go->transform()->SetLocalPosition(pos);
    // A cone shoots along the emitter's +y: up the screen, leaning by `tilt`.
    go->transform()->SetLocalEulerAngles({0, 0, tilt});
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->rateOverTime = 0;
    // In world space, pieces already in the air keep their own path if the emitter or its group is
    // moved.
    ps->simulationSpace = eng::ParticleSimulationSpace::World;
    ps->fadeOut = true;
    ps->duration = 0.3f;
    // The steady rate is zero, so these bursts are the whole output: 60 pieces at once and 30 more
    // after 0.15 seconds, 90 per emitter. Both times must stay inside the 0.3 second duration, as
    // the system does not loop.
    ps->bursts = {{0.0f, 60}, {0.15f, 30}};
    ps->shape = eng::ParticleShape::Cone;
    ps->shapeAngle = 26;
    ps->shapeRadius = 10;
    ps->startSpeed = {650, 1150};
    ps->startLifetime = {1.8f, 2.8f};
    ps->startSize = {14, 26};
    ps->startRotation = {0, 360};
    ps->angularVelocity = {-360, 360};
    ps->gravityModifier = 50;
    ps->drag = 1.6f;
    ps->startColor = eng::ColorRange(Color::Bytes(255, 80, 130), Color::Bytes(90, 210, 255));
    ps->sortingOrder = kConfettiOrder;
    return ps;
}

void BuildConfetti(MetaUIManager* ui, Transform* root) {
    GameObject* group = GameObject::Create("Confetti", root);
    group->transform()->SetLocalPosition({0, 0, -6});
    ui->confettiEffect = group;
    ui->confettiEffectList = {Confetti("Left", {-330, -600, 0}, -22, group->transform()),
                              Confetti("Right", {330, -600, 0}, 22, group->transform()),
                              Confetti("Middle", {0, -660, 0}, 0, group->transform())};
    // Index 2 is the Middle emitter, which swaps the shared pink-to-blue range for yellow to
    // green. Reordering the list above would recolour a side emitter instead.
    ui->confettiEffectList[2]->startColor = eng::ColorRange(Color::Bytes(255, 220, 70), Color::Bytes(120, 255, 150));
    // Both the group and the list are handed over because showing confetti takes two steps: the
    // group has to be active, and the emitters have to be played, since playOnAwake is off.
    group->SetActive(false);
}

// The character receives the bar's root, fill and mask. Only the bar's root is switched off, and
// the group above it stays active, so activating actionBarRoot alone is enough to show the bar.
void BuildActionBar(game::MetaCharacter* chara, Transform* root) {
    GameObject* group = GameObject::Create("ActionBarGroup", root);
    group->transform()->SetLocalPosition({0, 0, -1});
    const ShopBar bar = MakeShopBar("ActionBar", "progress_bar_fill_yellow", {110, 18}, {0, 0, 0}, group->transform(), kBarOrder);
    chara->actionBarRoot = bar.root;
    chara->actionBar = bar.fill;
    chara->actionBarMask = bar.mask;
    bar.root->SetActive(false);
}

// Each employee's bar, like the character's; shown while it works.
void BuildStaffBars(game::MetaEmployeeManager* staff, Transform* root) {
    // Staff is optional: without a manager neither the group nor any bar is created.
    if (!staff) return;
    GameObject* group = GameObject::Create("StaffBars", root);
    group->transform()->SetLocalPosition({0, 0, -1});
    // Gathers the button pressors and the cashier in one list so that they get identical bars.
    // Empty references are collected too and skipped in the loop below, so an unfilled post simply
    // has no bar.
    std::vector<game::MetaEmployee*> all;
    for (auto& e : staff->carWashButtonPressors) all.push_back(e.Get());
    all.push_back(staff->cashier.Get());
    for (game::MetaEmployee* e : all) {
        if (!e) continue;
        const ShopBar bar = MakeShopBar("StaffBar", "progress_bar_fill_green", {110, 18}, {0, 0, 0}, group->transform(), kBarOrder);
        e->actionBarRoot = bar.root;
        e->actionBar = bar.fill;
        e->actionBarMask = bar.mask;
        bar.root->SetActive(false);
    }
}

// The knob is a child of the base, so moving the base carries the knob along and the knob's local
// position is its deflection from the centre. The stick's radius of 85 is in the interface's
// units.
void BuildJoystick(game::MetaCharacter* chara, Transform* root) {
    GameObject* go = GameObject::Create("Joystick", root);
    go->SetLayer(eng::Layer::UI);
    go->transform()->SetLocalPosition({0, 0, -4});
    auto* stick = go->AddComponent<eng::FloatingJoystick>();
    stick->radius = 85;
    eng::Sprite* base = MakeSprite("JoystickBase", "joystick_base", {0, 0, 0}, go->transform(), kJoystickOrder, 0.9f);
    base->SetAlpha(0.75f);
    eng::Sprite* knob = MakeSprite("JoystickKnob", "joystick_knob", {0, 0, -1}, base->transform(), kJoystickOrder + 1, 1.0f);
    stick->background = base->transform();
    stick->handle = knob->transform();
    chara->joystick = stick;
}

// The edge pointers: an icon per sign (its picture, small) that runs along a
// rectangle inside the screen's edges, and the band of the top counters where
// icons are see-through.
void BuildEdgePointers(Transform* root) {
    // The stage is looked up in the scene rather than passed in, so it must exist, with its
    // buttons, registers, shelves and stocks filled in, before the interface is built. Without a
    // stage there are no edge pointers.
    const game::MetaStageManager* stage = eng::FindObjectOfType<game::MetaStageManager>(true);
    if (!stage) return;
    GameObject* go = GameObject::Create("EdgeOfScreen", root);
    go->transform()->SetLocalPosition({0, 0, -3.5f});
    auto* edge = go->AddComponent<game::MetaEdgeOfScreen>();
    Transform* top = MakeEdgeGroup("EdgeTop", ScreenEdge::Top, go->transform());
    Transform* bottom = MakeEdgeGroup("EdgeBottom", ScreenEdge::Bottom, go->transform());
    auto corner = [](const char* name, Vector3 at, Transform* parent) {
        GameObject* c = GameObject::Create(name, parent);
        c->transform()->SetLocalPosition(at);
        return c->transform();
    };
    // The two icon corners hang on different edge groups, so each follows its own edge. They are
    // 50 in from the sides and 67 from the top and bottom of the 750 by 1334 area. The interface
    // band below uses the top group for both corners: it runs from 667 down to 470, which takes in
    // the badge at 604 and the gauge at 517.
    edge->leftTopAnchor = corner("LeftTop", {-325, 600, 0}, top);
    edge->rightBottomAnchor = corner("RightBottom", {325, -600, 0}, bottom);
    edge->uILeftTopBorder = corner("InterfaceLeftTop", {-375, 667, 0}, top);
    edge->uIRightBottomBorder = corner("InterfaceRightBottom", {375, 470, 0}, top);
    // Targets are listed in sign order: buttons, car wash register, goods register, upgrade area,
    // shelves, stocks. An absent object still adds a null to hold its slot. If a missing goods
    // register were skipped, the upgrade area would move from index 5 to 4 and appear with the
    // register's picture. The lengths of the stage's lists matter for the same reason.
    std::vector<eng::Transform*> targets;
    for (const auto& b : stage->washerButtons) targets.push_back(b ? b->transform() : nullptr);
    targets.push_back(stage->carWashRegister ? stage->carWashRegister->transform() : nullptr);
    targets.push_back(stage->goodsRegister ? stage->goodsRegister->transform() : nullptr);
    targets.push_back(stage->upgradeArea ? stage->upgradeArea->transform() : nullptr);
    for (const auto& s : stage->goodsShelfs) targets.push_back(s ? s->transform() : nullptr);
    for (const auto& s : stage->goodsStocks) targets.push_back(s ? s->transform() : nullptr);
    // Stops at the shorter of the two lists. An icon and its target are appended together, null
    // targets included, so iconList and targetList keep matching indices.
    for (int i = 0; i < MetaUIManager::SIGN_MAX_NUM && i < static_cast<int>(targets.size()); ++i) {
        eng::Sprite* icon = MakeSprite("EdgeIcon", kSignPictures[i], {0, 0, 0}, go->transform(), kSignOrder + 6, 0.42f);
        icon->gameObject()->SetActive(false);
        edge->iconList.emplace_back(icon);
        edge->targetList.emplace_back(targets[i]);
    }
}

void BuildDebugPanel(game::MetaGameScene* scene, Transform* root) {
    GameObject* panel = MakeEdgeGroup("DebugPanel", ScreenEdge::Bottom, root, -8)->gameObject();
    // The click handlers outlive this function, so they copy a Ref instead of the raw pointer and
    // test it on each press; with no scene behind it, a press does nothing.
    const eng::Ref<game::MetaGameScene> self = scene;
    MakeButton("DebugAddPoint", "button_green", {-250, -597, 0}, panel->transform(), kCounterOrder, [self] {
        if (auto* s = self.Get()) s->ClickDebugAddPointButton(1000);
    }, 0.55f);
    // The caption is a sibling of its button, not a child, so its position repeats the button's by
    // hand and the button's 0.55 scale does not reach it. Move the two together.
    MakeLabel("Caption", "+1000", 30, {-250, -597, -1}, panel->transform(), kCounterOrder + 1);
    MakeButton("DebugReset", "button_orange", {-80, -597, 0}, panel->transform(), kCounterOrder, [self] {
        if (auto* s = self.Get()) s->ClickDebugResetCustomerButton();
    }, 0.55f);
    MakeLabel("Caption", "Day reset", 28, {-80, -597, -1}, panel->transform(), kCounterOrder + 1);
    MakeButton("DebugSkipTutorial", "button_purple", {90, -597, 0}, panel->transform(), kCounterOrder, [self] {
        if (auto* s = self.Get()) s->ClickDebugSkipTutorialButton();
    }, 0.55f);
    MakeLabel("Caption", "Skip tour", 28, {90, -597, -1}, panel->transform(), kCounterOrder + 1);
    panel->SetActive(false);
    scene->debugObj = panel;
}

}  // namespace

// Puts the component on the outer object and the visible parts under Root, so hiding Root leaves
// the component's own object active. The bubble is returned hidden, with empty text.
game::MetaSpeechBubble* MakeSpeechBubble(const char* name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* bubble = go->AddComponent<game::MetaSpeechBubble>();
    GameObject* root = GameObject::Create("Root", go->transform());
    eng::Sprite* balloon = MakeSprite("Balloon", "speech_balloon", {0, 60, 0}, root->transform(), kBubbleOrder, 0.55f);
    balloon->SetAnchor(eng::Anchor::MiddleCenter);
    const char* icons[game::MetaSpeechBubble::MAX_NUM] = {"icon_car", "icon_check", "icon_cash", "icon_register"};
    // The icons all sit on the same spot, so they are meant to be shown one at a time. Their order
    // in the list is the index by which the bubble picks one.
    for (int i = 0; i < game::MetaSpeechBubble::MAX_NUM; ++i) {
        eng::Sprite* icon = MakeSprite("Icon", icons[i], {0, 66, -1}, root->transform(), kBubbleOrder + 1, 0.45f);
        bubble->icons.emplace_back(icon->gameObject());
    }
    eng::Label* text = MakeLabel("Text", "", 26, {0, 36, -1}, root->transform(), kBubbleOrder + 2, kInk);
    bubble->text = text;
    bubble->rootObj = root;
    root->SetActive(false);
    return bubble;
}

// The scene's root object, the character and the customer manager must exist already, since the
// builders write straight into them. It is meant to run once per scene: the bubble, sign and arrow
// lists are appended to, so a second run would double them.
void BuildShopInterface(game::MetaGameScene* scene, game::MetaCharacter* chara, game::MetaCustomerManager* customers,
                        game::MetaEmployeeManager* staff, const ShopLayout&) {
    GameObject* go = GameObject::Create("MetaInterface", scene->rootObj->transform());
    go->transform()->SetLocalPosition(kCentre);
    auto* ui = go->AddComponent<MetaUIManager>();
    Transform* root = go->transform();

    BuildActionBar(chara, root);
    BuildStaffBars(staff, root);
    GameObject* bubbles = GameObject::Create("SpeechBubbles", root);
    // The groups step forward in z as well as in sorting order: bars -1, bubbles -1.5, signs -2,
    // arrows -3, edge pointers -3.5, joystick -4, confetti -6, fade -7. A new group needs a place
    // in both scales.
    bubbles->transform()->SetLocalPosition({0, 0, -1.5f});
    ui->speechBubbleAnchor = bubbles->transform();
    // The template bubble lives under its own prefab object, apart from the bubbles in use, which
    // are children of the anchor above.
    GameObject* templates = GameObject::CreatePrefab("SpeechBubbleTemplate");
    ui->baseSpeechBubble = MakeSpeechBubble("SpeechBubble", templates->transform());
    // Bubbles are made up front, one for each customer the parameters allow, so a customer's index
    // can serve as its bubble's index.
    for (int i = 0; i < game::MetaGameParameters::MAX_CUSTOMERS_NUM; ++i)
        customers->speechBubbles.emplace_back(MakeSpeechBubble("CarWashBubble", bubbles->transform()));
    // Four bubbles, one for each of the four goods shelf signs in the picture table.
    for (int i = 0; i < 4; ++i)
        ui->upgradeGoodsShelfSpeechBubbles.emplace_back(MakeSpeechBubble("ShelfPriceBubble", bubbles->transform()));
    BuildSigns(ui, root);
    BuildArrows(ui, root);
    BuildJoystick(chara, root);
    BuildTopBar(scene, ui, root);
    BuildConfetti(ui, root);
    BuildEdgePointers(root);

    // A half-transparent black cover, hidden until the tutorial needs it. Its order dims the shop
    // and the counters but leaves dialogs at full brightness.
    eng::SlicedSprite* fade = MakeCover("TutorialFade", Color(0, 0, 0, 0.5f), root, kFadeOrder);
    fade->transform()->SetLocalPosition({0, 0, -7});
    fade->gameObject()->SetActive(false);
    ui->tutorialFadeObj = fade->gameObject();
    BuildUpgradeDialog(root);
    BuildDebugPanel(scene, root);
}

}  // namespace content::carwash
