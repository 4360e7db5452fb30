/*
 * Builds the game flow's objects in code: a loading scene, a game scene with its cameras, shared
 * managers and shared interface, and a main-game tree with the state machine and its screens. The
 * builders create an object, add its component, then fill the component's fields with the children
 * they make next. Button callbacks hold an eng::Ref to their component and test it before use.
 * Sorting orders and z offsets have to agree across the builders: a higher order is drawn later,
 * and a smaller z is nearer the interface camera. RegisterFlowScenes hands the builders to the
 * engine under their names.
 */
#include "content/flow/FlowScenes.h"

#include "content/bonus/BonusContent.h"
#include "content/minigame/MiniGameContent.h"
#include "content/carwash/CarWashContent.h"
#include "content/rewards/SkinShop.h"
#include "content/stage/Catalogues.h"
#include "content/stage/StageContent.h"
#include "content/debug/DebugTools.h"
#include "content/ui/Widgets.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "game/core/AudioManager.h"
#include "game/core/PinchinPinchOut.h"
#include "game/core/TouchHelper.h"
#include "game/core/TouchManager.h"
#include "game/flow/AdManager.h"
#include "game/flow/CommonUIManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingManager.h"
#include "game/flow/LoadingObject.h"
#include "game/flow/OptionDialog.h"
#include "game/flow/SceneManager.h"
#include "game/flow/Scene_MainGame.h"
#include "game/flow/TitleScene.h"
#include "game/flow/Veltrano.h"
#include "game/rewards/SkinSelectScene.h"
#include "game/stage/MainScene.h"
#include "game/ui/DM.h"
#include "game/ui/DMButton.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/SpriteButtonController.h"
#include "game/ui/SpriteController.h"
#include "game/ui/ToastManager.h"

namespace content {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using eng::Vector3;
using namespace content::ui;

namespace {

// The reference screen's centre: interface groups that sit in the middle.
constexpr Vector3 kCentre{375, 667, 0};
// The loading screen's background and the stage camera's sky share this colour, so a change here
// alters both.
const Color kWarmSky = Color::Bytes(255, 206, 140);
const Color kInk = Color::Bytes(58, 66, 96);

// Scene data wakes up only once it is fully built and wired.
struct Batch {
    // The scope is the batch: a scene builder declares one as its first local, so fields assigned
    // long after AddComponent are still set before the batch ends, on every way out of the
    // builder.
    Batch() { eng::World::Current()->BeginAwakeBatch(); }
    ~Batch() { eng::World::Current()->EndAwakeBatch(); }
};

// Puts the screen's component on an outer object and its content under a child, so the content can
// be switched off while the component's own object stays active. The name "MainScene" gives the
// objects "MainScene" and "MainSceneRoot"; the caller fills rootObj.
template <class Screen>
Screen* MakeScreen(Transform* parent, const char* name) {
    GameObject* go = GameObject::Create(name, parent);
    auto* screen = go->AddComponent<Screen>();
    screen->rootObj = GameObject::Create(std::string(name) + "Root", go->transform());
    return screen;
}

// The interface camera: one unit per reference pixel, filling the screen.
eng::Camera* MakeInterfaceCamera(bool clear) {
    // At (375, 667) the camera is over the middle of a 750 by 1334 reference area. It sits at z
    // -100 and looks toward positive z, which is why children meant to be in front get a negative
    // z.
    GameObject* go = GameObject::Create("UICamera");
    go->SetLayer(eng::Layer::UI);
    go->transform()->SetPosition({375, 667, -100});
    auto* cam = go->AddComponent<eng::Camera>();
    cam->orthographic = true;
    // Draws the UI layer and nothing else. BuildGameScene takes the same layer out of the stage
    // camera's mask, so the interface isn't drawn twice.
    cam->cullingMask = 1u << eng::Layer::UI;
    cam->depth = 10;
    // The loading scene has no other camera, so this one must clear the colour itself. In the game
    // scene it clears depth alone, which leaves the stage's picture visible behind the interface.
    cam->clearFlags = clear ? eng::CameraClearFlags::SolidColor : eng::CameraClearFlags::Depth;
    cam->backgroundColor = kWarmSky;
    // The interface fills every screen shape: the reference area stays whole and
    // centred, and the extra height or width shows around it.
    go->AddComponent<eng::UICamera>()->fitMode = eng::UIFitMode::FullScreen;
    return cam;
}

// Adds a controller to the object that already carries the given component, so that both share one
// object, and returns the new controller for wiring.
template <class T>
T* Wrap(eng::Component* on) {
    return on->gameObject()->AddComponent<T>();
}

void BuildLoadingScene() {
    Batch batch;
    MakeInterfaceCamera(true);
    GameObject* root = GameObject::Create("LoadingInterface");
    MakeSprite("Logo", "title_logo", {375, 820, 0}, root->transform(), 1);
    eng::Label* label = MakeLabel("LoadingText", "Loading", 52, {375, 560, -1}, root->transform(), 2, kInk);

    // The bar: a cover over the fill, shrinking toward its right end.
    MakeSliced("GaugeFrame", "progress_bar_frame", {540, 56}, {375, 470, 0}, root->transform(), 1);
    MakeSliced("GaugeFill", "progress_bar_fill_green", {510, 32}, {375, 470, -0.5f}, root->transform(), 2);
    GameObject* cover = GameObject::Create("GaugeCover", root->transform());
    // The fill is 510 wide around x 375, so it runs from 120 to 630, and 375 + 255 puts the
    // cover's pivot on its right end. With the shade anchored at its right edge, an x scale of 1
    // hides the whole fill, while 0.25 hides only 502.5 to 630. Position, width and anchor have to
    // change together.
    cover->transform()->SetLocalPosition({375 + 255, 470, -1});
    eng::SlicedSprite* shade = MakeSliced("GaugeShade", "white_square", {510, 32}, {0, 0, 0}, cover->transform(), 3);
    shade->SetAnchor(eng::Anchor::MiddleRight);
    shade->SetColor(Color::Bytes(70, 80, 110));

    auto* v = GameObject::Create("Veltrano")->AddComponent<game::Veltrano>();
    v->loadingText = label;
    // The gauge is the cover's transform, not the shade's or the fill's: progress shows as the
    // cover gets narrower.
    v->loadGauge = cover->transform();
}

// The fade quad and the loading picture, over everything.
game::LoadingManager* BuildFade(game::SceneManager* sm) {
    // The manager's object stays active while the fade quad and the loading picture under it start
    // switched off, so the manager can turn on either one alone. Orders 1000 to 1002 lie above the
    // toast's 600 and 601, the highest used by the other interface groups here.
    GameObject* canvas = GameObject::Create("FadeCanvas");
    sm->mFadeCanvas = canvas;
    GameObject* lmGo = GameObject::Create("LoadingManager", canvas->transform());
    lmGo->transform()->SetLocalPosition(kCentre);
    auto* lm = lmGo->AddComponent<game::LoadingManager>();
    lm->FADE_TIME = 0.3f;
    eng::SlicedSprite* fade = MakeCover("Fade", Color::Black(), lmGo->transform(), 1000);
    fade->gameObject()->SetActive(false);
    lm->mFade = fade;

    GameObject* loading = GameObject::Create("LoadingIndicator", lmGo->transform());
    eng::Sprite* picture = MakeSprite("LoadingPicture", "loading_obj_0", {0, 60, -1}, loading->transform(), 1001);
    auto* loadingObj = loading->AddComponent<game::LoadingObject>();
    loadingObj->mSprite = Wrap<game::SpriteController>(picture);
    MakeLabel("LoadingLabel", "Loading...", 44, {0, -140, -1}, loading->transform(), 1002);
    loading->SetActive(false);
    lm->mLoading = loading;
    sm->mLoadingManager = lm;
    return lm;
}

// The backdrop and the panel are siblings that both start hidden, while the dialog's own object
// stays active to show them. The panel's z of -5 brings its buttons in front of the backdrop's
// full-screen collider; level with it or behind it, they could lose their taps to the backdrop.
game::OptionDialog* BuildOptionDialog(Transform* parent) {
    GameObject* go = GameObject::Create("OptionDialog", parent);
    go->transform()->SetLocalPosition(kCentre);
    auto* dialog = go->AddComponent<game::OptionDialog>();

    eng::SlicedSprite* backdrop = MakeCover("Backdrop", Color(0, 0, 0, 0.5f), go->transform(), 200);
    // The dimmed backdrop also catches taps meant for what is behind it.
    backdrop->gameObject()->AddComponent<eng::BoxCollider>()->size = {kCoverSize, kCoverSize, 1};
    backdrop->gameObject()->SetActive(false);
    dialog->backGround = Wrap<game::SlicedSpriteController>(backdrop);

    GameObject* panel = GameObject::Create("Panel", go->transform());
    panel->transform()->SetLocalPosition({0, 0, -5});
    MakeSliced("Frame", "dialog_frame", {620, 780}, {0, 0, 0}, panel->transform(), 201);
    MakeLabel("Title", "SETTINGS", 56, {0, 300, -1}, panel->transform(), 202, kInk);

    // The callbacks capture this reference instead of the raw pointer, so a click that comes after
    // the dialog is gone finds null and does nothing.
    eng::Ref<game::OptionDialog> self = dialog;
    struct Row {
        const char* label;
        const char* icon;
        float y;
        // Points at the dialog's own field, so the loop below can store each new button straight
        // into it. A new row needs a matching field in the dialog and a y 120 below the last one.
        eng::Ref<game::SpriteButtonController>* slot;
    };
    const Row rows[] = {{"Sound", "icon_sound", 160, &dialog->seButton},
                        {"Music", "icon_music", 40, &dialog->bgmButton},
                        {"Vibration", "icon_vibration", -80, &dialog->vibeButton}};
    for (const Row& r : rows) {
        MakeSprite("Icon", r.icon, {-230, r.y, -1}, panel->transform(), 202, 0.6f);
        eng::Label* l = MakeLabel("Label", r.label, 40, {-70, r.y, -1}, panel->transform(), 202, kInk);
        (void)l;
        *r.slot = MakeButton(r.label, game::OptionDialog::PAD_ON, {170, r.y, -1}, panel->transform(), 203, {});
    }
    MakeButton("PrivacyButton", "button_privacy_English", {0, -230, -1}, panel->transform(), 203,
               [self] {
                   if (auto* d = self.Get()) d->ClickPrivacyBtn();
               },
               0.9f);
    MakeButton("CloseButton", "button_close", {270, 350, -2}, panel->transform(), 204, [self] {
        if (auto* d = self.Get()) d->ClickCloseBtn();
    });
    panel->SetActive(false);
    dialog->dialog = panel;
    return dialog;
}

// The group's origin is the screen centre, so the heights below count from there: the option
// button's 604 is 667 + 604 = 1271 of 1334, close to the top. The orders 100 to 102 keep these
// controls under the option dialog, which starts at 200.
void BuildCommonUI(Transform* parent) {
    GameObject* go = GameObject::Create("CommonUI", parent);
    go->transform()->SetLocalPosition(kCentre);
    auto* common = go->AddComponent<game::CommonUIManager>();
    eng::Ref<game::CommonUIManager> self = common;

    // The coin counter, the options and the home button keep to the top edge.
    Transform* top = MakeEdgeGroup("CommonTop", ScreenEdge::Top, go->transform());
    GameObject* group = GameObject::Create("PointGroup", top);
    group->transform()->SetLocalPosition({-210, game::CommonUIManager::DEFAULT_POINT_POS_Y, 0});
    MakeSliced("CoinBadge", "coin_badge", {250, 76}, {0, 0, 0}, group->transform(), 100);
    MakeSprite("CoinIcon", "icon_coin", {-105, 0, -1}, group->transform(), 101, 0.75f);
    eng::Label* points = MakeLabel("PointText", "0", 42, {20, 0, -1}, group->transform(), 101);
    points->SetEffect(eng::Label::Effect::Outline, Color::Bytes(60, 40, 20), {2, 2});
    common->pointText = points;
    eng::Label* gain = MakeLabel("AddPointText", "+0", 40, {20, -50, -1}, group->transform(), 102,
                                 Color::Bytes(255, 240, 120));
    gain->SetEffect(eng::Label::Effect::Outline, Color::Bytes(60, 40, 20), {2, 2});
    common->addPointText = gain;

    common->optionButtonObj = MakeButton("OptionButton", "button_option", {300, 604, 0}, top, 100,
                                         [self] {
                                             if (auto* c = self.Get()) c->ClickOptionButton();
                                         },
                                         0.8f)
                                  ->gameObject();
    common->homeButtonObj = MakeButton("HomeButton", "button_home", {300, 480, 0}, top, 100,
                                       [self] {
                                           if (auto* c = self.Get()) c->ClickHomeButton();
                                       },
                                       0.8f)
                                ->gameObject();
    // The dialog goes under the parent, not under this group, because it moves itself to kCentre.
    // Inside the group, which is already centred, the offset would count twice and put it at (750,
    // 1334).
    common->optionDialog = BuildOptionDialog(parent);
}

// Builds the shared message box: a touch block, one frame with its text and button anchor, and a
// template for its buttons. The block and the frame start hidden, and DM receives every part
// through its fields.
void BuildMessageBox(Transform* parent) {
    GameObject* go = GameObject::Create("DM", parent);
    go->transform()->SetLocalPosition(kCentre);
    auto* dm = go->AddComponent<game::DM>();

    // Fully transparent, so it changes nothing on screen; its work is done by the collider, which
    // covers the screen and takes the taps meant for controls behind the dialog.
    eng::SlicedSprite* block = MakeCover("TouchBlock", Color(0, 0, 0, 0), go->transform(), 500);
    block->gameObject()->AddComponent<eng::BoxCollider>()->size = {kCoverSize, kCoverSize, 1};
    block->gameObject()->SetActive(false);
    dm->mTouchBlock = Wrap<game::SlicedSpriteController>(block);

    // The frame's own position is set per dialog; its holder keeps it in front
    // of the touch block.
    GameObject* holder = GameObject::Create("DialogHolder", go->transform());
    holder->transform()->SetLocalPosition({0, 0, -5});
    eng::SlicedSprite* frame = MakeSliced("DialogFrame", "dialog_frame", {600, 360}, {0, 0, 0}, holder->transform(), 501);
    dm->mDialog = Wrap<game::SlicedSpriteController>(frame);
    auto* collider = frame->gameObject()->AddComponent<eng::BoxCollider>();
    // Matches the frame's 600 by 360, so that the tap area and the picture agree. DM holds both
    // the frame and the collider, and a new size has to reach both.
    collider->size = {600, 360, 1};
    dm->mDialogCollider = collider;
    auto* whole = frame->gameObject()->AddComponent<eng::UIButton>();
    // The button sits on the frame but DM sits on the outer object, so the message has to be aimed
    // there by hand.
    whole->targetObject = go;
    whole->messageName = game::DM::CLICK_DIALOG_MESSAGE;
    // A scale of 1 keeps the whole dialog from changing size when it is pressed.
    whole->targetScale = 1.0f;
    dm->mDialogWholeButton = whole;
    eng::TextMesh* text = MakeTextMesh("DialogText", "", 40, {0, 0, -1}, frame->transform(), 502, kInk);
    text->SetCharacterSize(10);
    dm->mDialogText = text;
    // The anchor is a child of the frame, so buttons placed under it follow the frame wherever a
    // dialog puts it.
    GameObject* anchor = GameObject::Create("ButtonAnchor", frame->transform());
    anchor->transform()->SetLocalPosition({0, 0, -1});
    dm->mButtonAnchor = anchor->transform();
    frame->gameObject()->SetActive(false);

    // The button template: a nine-slice picture, an optional caption, a collider
    // and a toolkit button that tells its own DMButton.
    GameObject* tmpl = GameObject::CreatePrefab("DMButtonTemplate");
    auto* picture = tmpl->AddComponent<eng::SlicedSprite>();
    picture->SetSprite(AtlasOf("common_underlay"), "common_underlay");
    picture->SetDimensions({223, 96});
    picture->sortingOrder = 503;
    auto* b = tmpl->AddComponent<game::DMButton>();
    b->mTexture = tmpl->AddComponent<game::SlicedSpriteController>();
    b->collider = tmpl->AddComponent<eng::BoxCollider>();
    // The same 223 by 96 as the picture above; change the two together or the tap area no longer
    // fits what is seen.
    b->collider->size = {223, 96, 1};
    auto* button = tmpl->AddComponent<eng::UIButton>();
    button->targetObject = tmpl;
    button->messageName = game::DMButton::CLICK_MESSAGE;
    // Captions are sized in the message box's own units (335 by default): the
    // caption's object scales them to interface units.
    GameObject* captionHolder = GameObject::Create("CaptionScale", tmpl->transform());
    captionHolder->transform()->SetLocalPosition({0, 4, -1});
    // With the default of 335, a scale of 0.03 gives 335 * 0.03 = 10.05, about the character size
    // of 10 set on the dialog's text.
    captionHolder->transform()->SetLocalScale({0.03f, 0.03f, 1});
    b->mText = MakeTextMesh("Caption", "", 36, {0, 0, 0}, captionHolder->transform(), 504, Color::White());
    dm->mDialogButtonPref = tmpl;
}

// Unlike the other shared groups, the toast isn't placed at kCentre: it stands at height 220 and
// is then tied to the bottom edge. Its orders 600 and 601 put it over an open message box but
// under the fade.
void BuildToast(Transform* parent) {
    GameObject* go = GameObject::Create("Toast", parent);
    go->transform()->SetLocalPosition({375, 220, 0});
    KeepToEdge(go, ScreenEdge::Bottom);
    auto* toast = go->AddComponent<game::ToastManager>();
    eng::SlicedSprite* back = MakeSliced("ToastBack", "toast_back", {580, 84}, {0, 0, 0}, go->transform(), 600);
    back->SetColor(Color(0.1f, 0.1f, 0.15f, 1));
    toast->mBackFade = back;
    toast->mToastText = MakeLabel("ToastText", "", 36, {0, 0, -1}, go->transform(), 601);
    go->AddComponent<game::SaveNotice>();
}

void BuildGameScene() {
    Batch batch;
    // The stage camera hangs in a rig: every hit's shake turns it back to a
    // heading of 130 degrees in the rig, which looks down the belt.
    GameObject* rig = GameObject::Create("CameraRig");
    rig->transform()->SetPosition({1.6f, 9.6f, 10.4f});
    // The rig takes 189 - 130 = 59 degrees and the camera adds 130 inside it, so the view's
    // heading is 189. Both lines use the constant, so a new shake base leaves the view as it is;
    // to turn the view, change the 189.
    rig->transform()->SetEulerAngles({0, 189 - game::MainScene::CAMERA_SHAKE_BASE_Y, 0});
    GameObject* camGo = GameObject::Create("Main Camera", rig->transform());
    camGo->SetTag("MainCamera");
    camGo->transform()->SetLocalEulerAngles({40, game::MainScene::CAMERA_SHAKE_BASE_Y, 0});
    auto* cam = camGo->AddComponent<eng::Camera>();
    cam->fieldOfView = 55;
    cam->backgroundColor = kWarmSky;
    cam->cullingMask &= ~(1u << eng::Layer::UI);
    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->SetEulerAngles({50, -30, 0});
    light->AddComponent<eng::Light>();

    // Made before the managers, because TouchManager is given this camera and the UICamera on the
    // same object.
    eng::Camera* uiCamera = MakeInterfaceCamera(false);

    GameObject* smGo = GameObject::Create("SceneManager");
    auto* sm = smGo->AddComponent<game::SceneManager>();
    sm->START_SCENE = game::SceneManager::MAIN_GAME;
    BuildFade(sm);

    GameObject::Create("AudioManager")->AddComponent<game::AudioManager>();
    GameObject::Create("AdManager")->AddComponent<game::AdManager>();
    auto* touch = GameObject::Create("TouchManager")->AddComponent<game::TouchManager>();
    touch->myCamera = uiCamera;
    touch->mLayoutCamera = uiCamera->GetComponent<eng::UICamera>();
    GameObject::Create("TouchHelper")->AddComponent<game::TouchHelper>();

    // The shared interface is stacked by sorting order, not by the order of these calls: common
    // controls at 100, options at 200, message box at 500, toast at 600. A new group needs a range
    // that fits between them.
    GameObject* ui = GameObject::Create("Interface");
    BuildCommonUI(ui->transform());
    BuildMessageBox(ui->transform());
    BuildToast(ui->transform());
}

// Builds the main-game tree under the given parent and returns its root. The stage screen comes
// first among the screens because the title, the profile panel, the debug tools, the daily bonus
// and the mini games are all given it.
GameObject* BuildMainGame(Transform* parent) {
    GameObject* root = GameObject::Create("Scene_MainGame", parent);
    root->AddComponent<game::Scene_MainGame>();
    GameObject::Create("GameManager", root->transform())->AddComponent<game::GameManager>();
    content::stage::BuildCatalogues(root->transform());

    auto* main = MakeScreen<game::MainScene>(root->transform(), "MainScene");
    level::BuildMainStage(main, root->transform());

    // The title hangs under the stage screen's root, so hiding that root hides the title as well.
    // Its own TitleRoot lets the title go away while the stage stays.
    GameObject* titleGo = GameObject::Create("TitleScene", main->rootObj->transform());
    titleGo->transform()->SetLocalPosition(kCentre);
    auto* title = titleGo->AddComponent<game::TitleScene>();
    eng::Ref<game::TitleScene> self = title;
    GameObject* titleRoot = GameObject::Create("TitleRoot", titleGo->transform());
    title->rootObj = titleRoot;
    MakeSprite("Logo", "title_logo", {0, 330, 0}, titleRoot->transform(), 10);
    GameObject* play = MakeButton("PlayButton", "button_play_English", {0, -470, 0}, titleRoot->transform(), 10, [self] {
                           if (auto* t = self.Get()) t->ClickPlayButton();
                       })->gameObject();
    KeepToEdge(play, ScreenEdge::Bottom);
    GameObject* tapToStart =
        MakeSprite("TapToStart", "tap_to_start_English", {0, -330, 0}, titleRoot->transform(), 10, 0.8f)->gameObject();
    KeepToEdge(tapToStart, ScreenEdge::Bottom);
    // Only the play button and the hint are listed. The logo and the full-screen tap area belong
    // to TitleRoot alone and go when it goes.
    title->hideRecordObj = {play, tapToStart};
    // A tap anywhere else on the greeting starts play too: a button over the whole
    // screen behind every control of the title and the stage.
    GameObject* anywhere = GameObject::Create("TapAnywhere", titleRoot->transform());
    // The camera looks toward positive z, so 8 puts this area behind the title's controls at 0,
    // and a tap on one of them meets that control first. A z below theirs would let the area
    // swallow every tap.
    anywhere->transform()->SetLocalPosition({0, 0, 8});
    auto* area = anywhere->AddComponent<eng::BoxCollider>();
    area->size = {kCoverSize, kCoverSize, 1};
    area->isTrigger = true;
    auto* anywhereButton = anywhere->AddComponent<game::SpriteButtonController>();
    anywhereButton->targetScale = 1.0f;
    anywhereButton->AddClickEvent([self] {
        if (auto* t = self.Get()) t->ClickTapToStart();
    });

    content::bonus::BuildProfilePanel(title, main);
    // No debug check is made here: the call runs on every build of the tree.
    content::debug::BuildDebugTools(main, title, root->transform());

    content::bonus::BuildDailyBonus(main, root->transform());
    content::bonus::BuildLoginBonus(root->transform());
    content::bonus::BuildGiftBoxScreen(root->transform());
    content::bonus::BuildTreasureScreen(root->transform());

    rewards::BuildSkinShop(MakeScreen<game::SkinSelectScene>(root->transform(), "SkinSelectScene"));
    content::minigame::BuildMiniGames(root->transform(), main);
    content::carwash::BuildCarWashShop(root->transform());
    return root;
}

}  // namespace

// Scene builders take no argument and create their own top-level objects, while the main-game
// builder takes a parent and returns its root, hence the two registries. The names are the keys by
// which the content is found, so they must match those used to load it.
void RegisterFlowScenes() {
    eng::Scenes::Register("Scene_Loading", BuildLoadingScene);
    eng::Scenes::Register("Scene_Game", BuildGameScene);
    eng::Templates::Register("Scene_MainGame", BuildMainGame);
}

}  // namespace content
