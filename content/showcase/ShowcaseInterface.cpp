/*
 * Lays the showcase's interface over the 3D scene in one pass: a second camera limited to the UI
 * layer, then a tree of sprites and labels under a single root. The order matters at the start,
 * since the atlas is checked before the main camera's mask is changed or an object is made. After
 * the build, what still runs from here is the play button's click handler, which holds the coin
 * total and reaches the counter label through a reference. The progress bar is a fixed picture,
 * with its fill and its text set separately.
 */
#include "content/showcase/ShowcaseInterface.h"

#include <memory>
#include <string>

#include "content/ui/Widgets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIMask.h"
#include "game/ui/SpriteButtonController.h"

namespace content {

using namespace eng;
using content::ui::MakeLabel;
using content::ui::MakeSliced;

void BuildShowcaseInterface() {
    // Leaving here keeps the main camera's mask as it was and leaves no half-built interface
    // behind.
    auto atlas = SpriteCollection::Load("ui_common");
    if (!atlas) return;  // logged; the belt still runs

    // The 3D camera leaves the interface to the interface camera.
    if (Camera* main = Camera::main()) main->cullingMask &= ~(1u << Layer::UI);
    // This camera clears depth but not colour and has a high depth value, so the interface is
    // drawn on top of the finished belt picture.
    GameObject* camGo = GameObject::Create("UICamera");
    camGo->SetLayer(Layer::UI);
    camGo->transform()->SetPosition({0, 0, -100});
    auto* cam = camGo->AddComponent<Camera>();
    camGo->AddComponent<UICamera>();
    cam->clearFlags = CameraClearFlags::Depth;
    cam->cullingMask = 1u << Layer::UI;
    cam->depth = 10;

    GameObject* root = GameObject::Create("Interface");
    root->SetLayer(Layer::UI);

    // The title panel near the top.
    SlicedSprite* panel = MakeSliced(kShowcasePanelName, "panel_cream", {620, 250}, {375, 1120, 0},
                                 root->transform(), 0);
    // A six-digit code in brackets starts a colour and [-] ends it, so the two halves of the title
    // differ within one label.
    Label* title = MakeLabel(kShowcaseTitleName, "[ff7a1a]CRUSH[-][3a4a78]LINE[-]", 84, {0, 38, -1}, panel->transform(), 1);
    title->SetEffect(Label::Effect::Shadow, Color(0.25f, 0.18f, 0.1f, 0.35f), {0, 4});
    Label* sub = MakeLabel("InterfaceSubtitle", "Level 12  [e04848]Boss[-]", 40, {0, -52, -1}, panel->transform(), 1);
    sub->SetColor(Color::Bytes(90, 96, 120));

    // The coin counter hugs the top-left corner, whatever the screen's shape.
    GameObject* coins = GameObject::Create("CoinCounter", root->transform());
    auto* anchor = coins->AddComponent<UIAnchor>();
    anchor->anchorPoint = Anchor::UpperLeft;
    anchor->offset = {150, -60};
    MakeSliced("CoinBadge", "coin_badge", {220, 70}, {0, 0, 0}, coins->transform(), 0);
    GameObject* coinIcon = GameObject::Create("CoinIcon", coins->transform());
    coinIcon->transform()->SetLocalPosition({-95, 0, -1});
    auto* icon = coinIcon->AddComponent<Sprite>();
    icon->SetSprite(atlas, "icon_coin");
    icon->SetScale({0.8f, 0.8f, 1});
    icon->sortingOrder = 2;
    Label* count = MakeLabel("CoinText", "1,250", 38, {15, 0, -1}, coins->transform(), 2);
    count->SetEffect(Label::Effect::Outline, Color::Bytes(60, 40, 20), {2, 2});

    // The level's progress: the fill shows through where the sliding mask is
    // not. The mask hides what is behind it within the fill's group only, so the
    // track around it stays whole.
    GameObject* gauge = GameObject::Create("Progress", root->transform());
    gauge->transform()->SetLocalPosition({375, 940, 0});
    // Frame, fill and mask are all sized from this width, and the mask's shift below is worked out
    // from it too.
    const float barWidth = 520;
    MakeSliced("ProgressFrame", "progress_bar_frame", {barWidth + 24, 60}, {0, 0, 1}, gauge->transform(), 0);
    GameObject* fill = GameObject::Create("ProgressFill", gauge->transform());
    MakeSliced("ProgressBar", "progress_bar_fill_green", {barWidth, 36}, {0, 0, 0.5f}, fill->transform(), 1);
    GameObject* maskParent = GameObject::Create("ProgressMaskParent", fill->transform());
    auto* mask = GameObject::Create("ProgressMask", maskParent->transform())->AddComponent<UIMask>();
    mask->size = {barWidth, 60};
    // The part still hidden. The mask shrinks to 0.35 * 520 = 182 wide and moves right by 260 *
    // 0.65 = 169, so it covers 78 to 260 and ends flush with the bar's right end. The visible 65%
    // has to agree with the fixed text below.
    const float remaining = 0.35f;
    maskParent->transform()->SetLocalScale({remaining, 1, 1});
    maskParent->transform()->SetLocalPosition({barWidth * 0.5f * (1 - remaining), 0, 0});
    Label* percent = MakeLabel("ProgressText", "65%", 30, {0, 0, -1}, gauge->transform(), 3);
    percent->SetEffect(Label::Effect::Outline, Color::Bytes(40, 60, 40), {2, 2});

    // The play button: each press pays 100 coins into the counter.
    SlicedSprite* play = MakeSliced(kShowcaseButtonName, "button_green", {340, 124}, {375, 110, 0},
                                root->transform(), 4);
    Label* caption = MakeLabel("PlayText", "PLAY", 60, {0, 6, -1}, play->transform(), 5);
    caption->SetEffect(Label::Effect::Outline, Color::Bytes(30, 110, 50), {3, 3});
    auto* button = play->gameObject()->AddComponent<game::SpriteButtonController>();
    button->text = caption;
    // Shared ownership keeps the total alive in the click handler after this function returns. It
    // starts at the same number as the counter's text.
    auto coinsShown = std::make_shared<int>(1250);
    Ref<Label> countRef = count;
    Ref<AudioSource> click = play->gameObject()->AddComponent<AudioSource>();
    auto clickClip = Resources::Load<AudioClip>("se_button_common");
    button->AddClickEvent([coinsShown, countRef, click, clickClip] {
        if (AudioSource* a = click.Get(); a && clickClip) a->PlayOneShot(clickClip);
        *coinsShown += 100;
        const std::string digits = std::to_string(*coinsShown);
        std::string grouped;
        // A comma goes in where a multiple of three digits is left: 1350 gets one before the 3,
        // giving "1,350". The i > 0 test stops 100000 from starting with a comma.
        for (size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
            grouped += digits[i];
        }
        if (Label* l = countRef.Get()) l->SetText(grouped);
    });
}

}  // namespace content
