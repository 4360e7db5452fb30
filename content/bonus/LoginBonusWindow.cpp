// The login bonus window: golden rays turning behind a pile of coins, the
// coins paid for the days away, and an OK to close it.
#include "content/bonus/BonusContent.h"
#include "content/bonus/BonusWidgets.h"
#include "content/ui/Widgets.h"
#include "engine/app/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/LoginBonus.h"
#include "game/ui/SpriteButtonController.h"

namespace content::bonus {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using namespace content::ui;

// Builds the window hidden, with the component on the holder above it so that closing the window
// leaves the component's object active.
void BuildLoginBonus(Transform* contentRoot) {
    GameObject* holder = GameObject::Create("LoginBonus", contentRoot);
    auto* login = holder->AddComponent<game::LoginBonus>();
    // 0 when the setting is absent.
    login->debugAddDay = eng::Settings::GetInt("login_bonus_add_days", 0);
    eng::Ref<game::LoginBonus> self = login;
    Window w = MakeWindow("LoginBonusWindow", holder->transform(), {620, 700}, "LOGIN BONUS");
    login->obj = w.root;
    Transform* p = w.panel;

    MakeLabel("Welcome", "Welcome back!", 40, {0, 220, -1}, p, kPanelOrder + 2, Color::Bytes(58, 66, 96));
    // Only the rays are handed to the component, so they can turn while the coins stay still. The
    // pile is one order higher and nearer the camera, which keeps it in front.
    eng::Sprite* rays = MakeSprite("Linework", "afterglow", {0, 40, -1}, p, kPanelOrder + 2, 0.9f);
    login->lineworkEffect = rays->gameObject();
    MakeSprite("Coins", "icon_chest", {0, 50, -2}, p, kPanelOrder + 3, 1.6f);
    MakeSprite("CoinIcon", "icon_coin", {-110, -140, -2}, p, kPanelOrder + 3, 0.7f);
    // "0" holds the place until the component writes the coins paid.
    login->bonusText = MakeOutlinedLabel("BonusText", "0", 64, {30, -140, -2}, p, kPanelOrder + 3,
                                         Color::Bytes(255, 226, 90));
    // The handler asks the Ref on each click and does nothing once the component is gone.
    MakeButton("OkButton", "button_ok_English", {0, -260, -2}, p, kPanelOrder + 4, [self] {
        if (game::LoginBonus* l = self.Get()) l->ClickClose();
    });
}

}  // namespace content::bonus
