// The profile panel: the player's name on a field that opens the keyboard, the
// chosen flag that opens a grid of every flag with a frame on the chosen one,
// OK and close; and the title's profile control (the flag and the name) that
// opens it.
#include <string>

#include "content/bonus/BonusContent.h"
#include "content/bonus/BonusData.h"
#include "content/bonus/BonusWidgets.h"
#include "content/ui/Widgets.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/InputCheck.h"
#include "game/flow/ProfileScript.h"
#include "game/flow/TitleScene.h"
#include "game/stage/MainScene.h"
#include "game/ui/SpriteButtonController.h"

namespace content::bonus {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using namespace content::ui;

namespace {

// The flags drawn into the interface atlas (NationalFlag_0 ...).
constexpr int kFlags = 24;
// 24 flags in six columns make four rows, which the row formula in BuildFlagGrid counts on.
constexpr int kFlagColumns = 6;
// The base of the panel's drawing orders. The panel uses 295 for its backdrop and 300 to 303 for
// its pieces, the flag dialog 310 to 315, so a new piece of the panel must stay below 310 to be
// covered by the dialog.
constexpr int kOrder = 300;
const Color kInk = Color::Bytes(58, 66, 96);

// A tappable nine-slice field.
game::SpriteButtonController* MakeField(const char* name, eng::Vector2 size, eng::Vector3 pos, Transform* parent,
                                        int order, std::function<void()> onClick) {
    // A stretched field needs a size, while MakeButton is given a scale, so the controller is
    // added to a sliced sprite by hand.
    eng::SlicedSprite* field = MakeSliced(name, "panel_blue", size, pos, parent, order);
    auto* button = field->gameObject()->AddComponent<game::SpriteButtonController>();
    button->AddClickEvent(std::move(onClick));
    return button;
}

// Fills the dialog and stores its parts in `profile`: the flag buttons, the select frame and the
// dialog itself. `profile` must already exist.
void BuildFlagGrid(game::ProfileScript* profile, Transform* panel) {
    GameObject* dialog = GameObject::Create("SelectNationalFlagDialog", panel);
    // Nearer the camera than every piece of the panel, the closest of which is the close control
    // at z -4.
    dialog->transform()->SetLocalPosition({0, 0, -6});
    eng::SlicedSprite* shade = MakeCover("Shade", Color(0.04f, 0.05f, 0.12f, 0.35f), dialog->transform(), kOrder + 10);
    // Catches taps beside the flags, so the name field and the OK under the dialog are not pressed
    // through it.
    shade->gameObject()->AddComponent<eng::BoxCollider>()->size = {kCoverSize, kCoverSize, 1};
    MakeSliced("Frame", "panel", {690, 560}, {0, 0, -1}, dialog->transform(), kOrder + 11);
    MakeLabel("Title", "CHOOSE A FLAG", 40, {0, 225, -2}, dialog->transform(), kOrder + 12, kInk);
    eng::Ref<game::ProfileScript> self = profile;
    GameObject* grid = GameObject::Create("Flags", dialog->transform());
    grid->transform()->SetLocalPosition({0, -20, -2});
    for (int n = 0; n < kFlags; ++n) {
        // Both directions are centred on the grid: flag 0 is at (-260, 132) and flag 23, column 5
        // of row 3, at (260, -132). The 1.5 is half of four rows less one and has to change if the
        // number of rows does.
        const float x = (n % kFlagColumns - (kFlagColumns - 1) * 0.5f) * 104;
        const float y = (1.5f - static_cast<float>(n / kFlagColumns)) * 88;
        // The same n picks the sprite, goes to ClickSelectNationalFlag and is the button's index
        // in nationalFlagButton, so the flags must be added in rising order with no gaps.
        game::SpriteButtonController* flag =
            MakeButton(("Flag" + std::to_string(n)).c_str(), game::ProfileScript::FLAG_SPRITE + std::to_string(n),
                       {x, y, 0}, grid->transform(), kOrder + 13,
                       [self, n] {
                           if (game::ProfileScript* p = self.Get()) p->ClickSelectNationalFlag(n);
                       },
                       0.75f);
        profile->nationalFlagButton.emplace_back(flag->gameObject());
    }
    // The frame sits on the chosen flag's button; its scale undoes the flag's.
    eng::SlicedSprite* frame = MakeSliced("SelectFrame", "select_frame", {150, 112}, {0, 0, -1}, grid->transform(),
                                          kOrder + 14);
    profile->nationalFlagSelectFlame = frame->gameObject();
    MakeButton("CloseButton", "button_close", {310, 245, -3}, dialog->transform(), kOrder + 15, [self] {
        if (game::ProfileScript* p = self.Get()) p->CloseSelectNationalFlagDialog();
    }, 0.75f);
    profile->selectNationalFlagDialog = dialog;
}

}  // namespace

// `title` must not be null. `main` may be, or may have no titleObj; the panel is then built
// without the control that opens it, and the profile's titleFlagSprite and titleNameText are not
// set here.
void BuildProfilePanel(game::TitleScene* title, game::MainScene* main) {
    eng::Ref<game::TitleScene> self = title;
    // Hangs under the title screen's object, not the content root, so it follows the title when
    // that is moved or hidden.
    GameObject* panelRoot = GameObject::Create("ProfilePanel", title->transform());
    panelRoot->transform()->SetLocalPosition({0, 0, -10});
    Transform* p = panelRoot->transform();
    eng::SlicedSprite* backdrop = MakeCover("Backdrop", Color(0.04f, 0.05f, 0.12f, 0.6f), p, kOrder - 5);
    backdrop->gameObject()->AddComponent<eng::BoxCollider>()->size = {kCoverSize, kCoverSize, 1};
    MakeSliced("Frame", "panel", {620, 700}, {0, 0, -1}, p, kOrder);
    MakeSliced("Header", "panel_blue", {500, 104}, {0, 340, -2}, p, kOrder + 1);
    MakeOutlinedLabel("Title", "PROFILE", 54, {0, 344, -3}, p, kOrder + 2);

    GameObject* profileGo = GameObject::Create("Profile", p);
    auto* profile = profileGo->AddComponent<game::ProfileScript>();
    // Two references serve the handlers: the name field and the flag go to the profile script,
    // while OK, close and the title's control go to the title scene.
    eng::Ref<game::ProfileScript> script = profile;

    MakeLabel("NameCaption", "NAME", 34, {0, 230, -2}, p, kOrder + 1, kInk);
    MakeField("NameField", {440, 100}, {0, 150, -2}, p, kOrder + 1, [script] {
        if (game::ProfileScript* s = script.Get()) s->ClickPlayerNameButton();
    });
    // Lies over the field, one order higher and nearer the camera. The placeholder stands until
    // the script writes a name.
    eng::Label* name = MakeOutlinedLabel("NameText", game::ProfileScript::PLACEHOLDER, 44, {0, 152, -3}, p, kOrder + 2);
    profile->nameText = name;
    // The check works on the label it sits on, and the script reaches it through inputCheck.
    auto* check = name->gameObject()->AddComponent<game::InputCheck>();
    check->text = name;
    // When the data is faulty the panel is still built, and the check is left without the list of
    // words.
    if (const BonusData* data = GameBonusData()) check->delWord = data->nameFilterWords;
    profile->inputCheck = check;

    MakeLabel("FlagCaption", "COUNTRY", 34, {0, 50, -2}, p, kOrder + 1, kInk);
    game::SpriteButtonController* flag = MakeButton("NationalFlagButton", "NationalFlag_0", {0, -40, -2}, p, kOrder + 2,
                                                    [script] {
                                                        if (game::ProfileScript* s = script.Get()) s->ClickNationalFlag();
                                                    },
                                                    1.3f);
    // The flag's picture is the button's own sprite, so the script can swap it without touching
    // the button. This relies on MakeButton putting the sprite and the controller on one object.
    profile->nationalFlagSprite = flag->gameObject()->GetComponent<eng::Sprite>();

    MakeButton("OKButton", "button_ok_English", {0, -240, -2}, p, kOrder + 2, [self] {
        if (auto* t = self.Get()) t->ClickProfileOKButton();
    });
    MakeButton("CloseButton", "button_close", {285, 330, -4}, p, kOrder + 3, [self] {
        if (auto* t = self.Get()) t->ClickProfileCloseButton();
    }, 0.8f);
    // Comes after the panel's own pieces, since it needs both the script and the panel to hang the
    // dialog on.
    BuildFlagGrid(profile, p);
    title->profileObj = profile;

    // The profile control among the title controls: the flag and the name.
    if (main && main->titleObj) {
        // A child of the title controls, so it is shown and hidden with them. Its low orders, 10
        // and 11, leave it beneath the panel's backdrop.
        game::SpriteButtonController* control = MakeButton("ProfileButton", "button_blue", {-290, 0, 0},
                                                           main->titleObj->transform(), 10,
                                                           [self] {
                                                               if (auto* t = self.Get()) t->ClickProfileButton();
                                                           },
                                                           0.9f);
        // A second flag and name, apart from those on the panel. The script gets both so that it
        // can keep the title in step with the profile.
        profile->titleFlagSprite = MakeSprite("Flag", "NationalFlag_0", {0, 6, -1}, control->transform(), 11, 0.75f);
        profile->titleNameText = MakeOutlinedLabel("Name", "", 26, {0, -64, -1}, control->transform(), 11);
    }
}

}  // namespace content::bonus
