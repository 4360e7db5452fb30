/*
 * Registers the content, boots its first scene and steps frames until the main scene has
 * initialised and the screen fade is over. A refused boot returns false at once, without the wait.
 */
#include "support/BootGame.h"

#include "content/GameContent.h"
#include "engine/scene/World.h"
#include "game/flow/SceneManager.h"
#include "game/stage/MainScene.h"

namespace testing_support {

bool BootGameToTitle(eng::Application& app) {
    content::RegisterGameContent();
    if (!app.Boot(content::kBootScene)) return false;
    return app.RunUntil(
        [] {
            auto* main = eng::FindObjectOfType<game::MainScene>();
            auto* sm = eng::FindObjectOfType<game::SceneManager>();
            return main && main->initCount > 0 && sm && !sm->GetFadeFlg();
        },
        300);
}

}  // namespace testing_support
