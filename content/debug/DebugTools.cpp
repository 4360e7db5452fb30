/*
 * Builds the debug menu, the number pad and the button on the title that opens the menu.
 * BuildDebugTools adds the two game components, and BuildMenu and BuildNumberPad hang the widgets
 * under them and store the parts they drive in their fields. Clicks come back through eng::Ref
 * handles, which are checked at each click, so one that finds its component gone does nothing.
 * Both dialogs are left hidden, backdrop and panel separately, until something shows them.
 */
#include "content/debug/DebugTools.h"

#include <functional>
#include <string>

#include "content/ui/Widgets.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/debug/DebugLevelInput.h"
#include "game/debug/DebugMenu.h"
#include "game/flow/TitleScene.h"
#include "game/stage/MainScene.h"
#include "game/ui/SpriteButtonController.h"
#include "game/ui/SpriteController.h"

namespace content::debug {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using eng::Vector3;
using namespace content::ui;

const Color kInk = Color::Bytes(60, 48, 40);

// A nine-slice button with a caption.
eng::Label* TextButton(const char* name, const std::string& body, const std::string& text, int size, Vector2 extent,
                       Vector3 pos, Transform* parent, int order, std::function<void()> click) {
    eng::SlicedSprite* s = MakeSliced(name, body, extent, pos, parent, order);
    auto* b = s->gameObject()->AddComponent<game::SpriteButtonController>();
    b->AddClickEvent(std::move(click));
    eng::Label* l = MakeLabel("Caption", text, size, {0, 0, -1}, s->transform(), order + 1);
    l->SetEffect(eng::Label::Effect::Outline, Color::Bytes(30, 30, 60), {2, 2});
    b->text = l;
    // Callers reach the button itself through the label's parent, as BuildDebugTools does for
    // openButton.
    return l;
}

// A dialog's dimmed backdrop that also catches the taps meant for what is behind.
game::SpriteController* Backdrop(Transform* parent, int order) {
    eng::SlicedSprite* backdrop = MakeCover("Backdrop", Color(0, 0, 0, 0.5f), parent, order);
    // The collider spans the whole cover, not just the panel, so taps beside the dialog are caught
    // as well.
    backdrop->gameObject()->AddComponent<eng::BoxCollider>()->size = {kCoverSize, kCoverSize, 1};
    backdrop->gameObject()->SetActive(false);
    return backdrop->gameObject()->AddComponent<game::SlicedSpriteController>();
}

void BuildMenu(game::DebugMenu* menu, Transform* at) {
    eng::Ref<game::DebugMenu> self = menu;
    // Turns a member function into a click handler. The handler copies the handle and the function
    // pointer, so it can outlive this function and the row table.
    auto call = [self](void (game::DebugMenu::*f)()) {
        return [self, f] {
            if (game::DebugMenu* m = self.Get()) (m->*f)();
        };
    };
    menu->backGround = Backdrop(at, 450);
    GameObject* panel = GameObject::Create("Panel", at);
    panel->transform()->SetLocalPosition({0, 0, -2});
    MakeSliced("Frame", "dialog_frame", {600, 860}, {0, 0, 0}, panel->transform(), 451);
    MakeLabel("Title", "DEBUG", 56, {0, 350, -1}, panel->transform(), 452, kInk);
    struct Row {
        const char* name;
        const char* body;
        void (game::DebugMenu::*click)();
        eng::Ref<eng::Label>* label;
        const char* text;
    };
    // A null label marks a row whose caption the menu keeps no hold on; the others point at the
    // menu's own fields, filled in the loop below.
    const Row rows[] = {
        {"ABTestButton", "button_blue", &game::DebugMenu::ClickABTest, &menu->abTestLabel, "A/B testing [variant 0]"},
        {"DeleteDataButton", "button_red", &game::DebugMenu::ClickDeleteData, nullptr, "Delete all data"},
        {"LevelButton", "button_green", &game::DebugMenu::ClickLevel, nullptr, "Enter the level"},
        {"RecordButton", "button_purple", &game::DebugMenu::ClickRecordVideo, &menu->recordLabel, "Recording: OFF"},
        {"InterfaceButton", "button_purple", &game::DebugMenu::ClickShowUI, &menu->interfaceLabel, "Interface: ON"},
        {"StageButton", "button_purple", &game::DebugMenu::ClickRecordStage, &menu->stageLabel, "Recording stage: 0"},
    };
    // Six rows 110 apart run from 230 down to -320, where the last button ends at -366, inside the
    // frame's lower edge at -430. A seventh would be centred on that edge.
    float y = 230;
    for (const Row& r : rows) {
        eng::Label* l = TextButton(r.name, r.body, r.text, 34, {480, 92}, {0, y, -1}, panel->transform(), 453, call(r.click));
        if (r.label) *r.label = l;
        y -= 110;
    }
    MakeButton("CloseButton", "button_close", {260, 400, -2}, panel->transform(), 455, call(&game::DebugMenu::ClickClose));
    panel->SetActive(false);
    menu->dialog = panel;
}

void BuildNumberPad(game::DebugLevelInput* pad, Transform* at) {
    eng::Ref<game::DebugLevelInput> self = pad;
    // Orders 460 to 465 put the pad over the menu, which uses 450 to 455.
    pad->backGround = Backdrop(at, 460);
    GameObject* panel = GameObject::Create("Panel", at);
    panel->transform()->SetLocalPosition({0, 0, -4});
    MakeSliced("Frame", "dialog_frame", {560, 860}, {0, 0, 0}, panel->transform(), 461);
    MakeLabel("Prompt", game::DebugLevelInput::PROMPT, 44, {0, 340, -1}, panel->transform(), 462, kInk);
    MakeSliced("Field", "input_field", {400, 100}, {0, 230, -1}, panel->transform(), 462);
    pad->numberText = MakeLabel("Number", "", 60, {0, 230, -2}, panel->transform(), 463, kInk);
    // This helper captures by reference and must not outlive the function; the click handlers do,
    // so they copy self and the digit.
    auto key = [&](const char* name, const std::string& text, const char* body, float x, float y, std::function<void()> f) {
        TextButton(name, body, text, 48, {140, 112}, {x, y, -1}, panel->transform(), 463, std::move(f));
    };
    // Digits fill three columns from the top left: 5 gives (5 - 1) % 3 = 1 and (5 - 1) / 3 = 1, so
    // x = 0 and y = -40. The division must stay in integers, before the cast, to give a whole row.
    // The bottom keys at -300 continue the same step of 130.
    for (int d = 1; d <= 9; ++d) {
        const float x = -160.0f + 160.0f * static_cast<float>((d - 1) % 3);
        const float y = 90.0f - 130.0f * static_cast<float>((d - 1) / 3);
        key("Digit", std::to_string(d), "button_blue", x, y, [self, d] {
            if (auto* p = self.Get()) p->ClickDigit(d);
        });
    }
    key("Delete", "DEL", "button_orange", -160, -300, [self] {
        if (auto* p = self.Get()) p->ClickDelete();
    });
    key("Digit", "0", "button_blue", 0, -300, [self] {
        if (auto* p = self.Get()) p->ClickDigit(0);
    });
    key("OK", "OK", "button_green", 160, -300, [self] {
        if (auto* p = self.Get()) p->ClickOK();
    });
    MakeButton("CloseButton", "button_close", {240, 400, -2}, panel->transform(), 465, [self] {
        if (auto* p = self.Get()) p->ClickCancel();
    });
    panel->SetActive(false);
    pad->dialog = panel;
}

}  // namespace

// The title must be built first: main, its titleObj and title are all used here without a check.
void BuildDebugTools(game::MainScene* main, game::TitleScene* title, Transform* parent) {
    // The menu and the pad sit in front of the stage and the title, behind the
    // message box (the menu closes before it opens one).
    GameObject* menuGo = GameObject::Create("DebugMenu", parent);
    menuGo->transform()->SetLocalPosition({kScreenCentre.x, kScreenCentre.y, -3});
    auto* menu = menuGo->AddComponent<game::DebugMenu>();
    BuildMenu(menu, menuGo->transform());
    GameObject* padGo = GameObject::Create("DebugLevelInput", parent);
    padGo->transform()->SetLocalPosition({kScreenCentre.x, kScreenCentre.y, -4});
    BuildNumberPad(padGo->AddComponent<game::DebugLevelInput>(), padGo->transform());

    // The DEBUG button, among the title's controls (above the upgrade).
    eng::Ref<game::DebugMenu> self = menu;
    eng::Label* caption = TextButton("DebugButton", "button_grey", "DEBUG", 28, {150, 64}, {290, 80, 0},
                                     main->titleObj->transform(), 12, [self] {
                                         if (game::DebugMenu* m = self.Get()) m->ClickOpen();
                                     });
    menu->openButton = caption->transform()->Parent()->gameObject();
    // BuildMenu has to have run by now, since it fills abTestLabel; the title is given the same
    // label that the menu's first row shows.
    title->debugABtestInfoText = menu->abTestLabel.Get();
}

}  // namespace content::debug
