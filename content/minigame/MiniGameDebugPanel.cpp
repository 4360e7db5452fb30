// The debug window of the mini-games: thirteen preview buttons that each play
// their type at once, and the title's button that opens it (a debug run only).
#include "content/minigame/Fields.h"
#include "content/ui/Widgets.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameDebugWindow.h"
#include "game/minigame/MiniGameScene.h"
#include "game/stage/MainScene.h"
#include "game/ui/SpriteButtonController.h"

namespace content::minigame {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using namespace content::ui;

void BuildMiniGameDebugWindow(Transform* contentRoot, game::MainScene* main) {
    GameObject* go = GameObject::Create("MiniGameDebugWindow", contentRoot);
    go->transform()->SetLocalPosition({375, 667, -30});
    auto* window = go->AddComponent<game::MiniGameDebugWindow>();
    eng::Ref<game::MiniGameDebugWindow> self = window;
    GameObject* panel = GameObject::Create("DebugPanel", go->transform());
    window->obj = panel;
    Transform* p = panel->transform();
    eng::SlicedSprite* shade = MakeCover("Shade", Color(0, 0, 0, 0.6f), p, 700);
    shade->transform()->SetLocalPosition({0, 0, 8});  // well behind the buttons (see the result screen)
    shade->gameObject()->AddComponent<eng::BoxCollider>()->size = {3000, 3000, 1};
    MakeLabel("Heading", "MINI-GAMES (debug)", 44, {0, 520, -1}, p, 701);
    for (int i = 0; i < game::MiniGameScene::MAX; ++i) {
        const float x = -255 + (i % 4) * 170.0f, y = 380 - (i / 4) * 210.0f;
        MakeButton("DebugMiniGame", "minigame_preview_" + std::to_string(i), {x, y, -1}, p, 702,
                   [self, i] {
                       if (auto* w = self.Get()) w->DebugMiniGameButton(i);
                   },
                   0.6f);
        MakeLabel("Name", game::MiniGameScene::TypeName(i), 16, {x, y - 88, -2}, p, 703);
    }
    MakeButton("CloseButton", "button_close", {270, 520, -2}, p, 704, [self] {
        if (auto* w = self.Get()) w->Hide();
    }, 0.7f);

    // On the title's left, above the daily bonus button.
    window->openButton = MakeButton("MiniGameDebugButton", "icon_question", {-300, 60, 0}, main->titleObj->transform(), 10,
                                    [self] {
                                        if (auto* w = self.Get()) w->Show();
                                    },
                                    0.8f)
                             ->gameObject();
}

}  // namespace content::minigame
