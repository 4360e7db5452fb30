/*
 * Builds a new application on the chosen store, lets the caller write saved state, then boots the
 * content and waits for the title. Failures are fatal gtest assertions, which leave only the
 * function they are in, so callers check HasFatalFailure() before going on.
 */
#include "support/GameBoot.h"

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "engine/scene/World.h"
#include "game/flow/SceneManager.h"
#include "game/stage/MainScene.h"
#include "support/Headless.h"

namespace testing_support {

void RunGameToTitle(eng::Application& app) {
    content::RegisterGameContent();
    ASSERT_TRUE(app.Boot(content::kBootScene));
    ASSERT_TRUE(app.RunUntil(
        [] {
            auto* main = eng::FindObjectOfType<game::MainScene>();
            auto* sm = eng::FindObjectOfType<game::SceneManager>();
            return main && main->initCount > 0 && sm && !sm->GetFadeFlg();
        },
        300));
}

void BootGameToTitle(std::unique_ptr<eng::Application>& app, const std::filesystem::path& dataDir,
                     const std::function<void()>& save) {
    // The old application is gone before the new one opens the same store.
    app.reset();
    eng::AppOptions o = QuietOptions();
    o.inMemoryStore = dataDir.empty();
    o.dataDir = dataDir;
    app = std::make_unique<eng::Application>(o);
    if (save) save();
    RunGameToTitle(*app);
}

}  // namespace testing_support
