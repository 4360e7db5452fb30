#include "support/Headless.h"

#include "engine/core/Log.h"

#include "content/GameContent.h"
#include "engine/scene/World.h"
#include "game/core/StateBaseClass.h"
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

void HeadlessTest::SetUp() {
    // The pause mask is global game state: every test starts unpaused.
    game::StateBaseClass::mPauseFlg = game::StateBaseClass::NONE;
    // The game switches its log off at start; tests read log lines.
    eng::Log::SetEnabled(true);
    app = std::make_unique<eng::Application>(QuietOptions());
}

void HeadlessTest::TearDown() {
    app.reset();
    game::StateBaseClass::mPauseFlg = game::StateBaseClass::NONE;
    eng::Log::SetEnabled(true);
}

}  // namespace testing_support
