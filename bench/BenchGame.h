// The whole game in-process for benchmarks: boot it headless on an in-memory
// store and run it to its title.
#pragma once

#include <memory>

#include "content/GameContent.h"
#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "game/core/StateBaseClass.h"
#include "game/flow/SceneManager.h"
#include "game/flow/TitleScene.h"
#include "game/stage/MainScene.h"

namespace bench {

inline std::unique_ptr<eng::Application> BootGame() {
    game::StateBaseClass::mPauseFlg = game::StateBaseClass::NONE;
    eng::AppOptions o;
    o.quiet = true;
    o.inMemoryStore = true;
    auto app = std::make_unique<eng::Application>(o);
    content::RegisterGameContent();
    app->Boot(content::kBootScene);
    return app;
}

// The title stands: the level is prepared, the fade is done, the greeting shows.
inline bool AtTitle() {
    auto* main = eng::FindObjectOfType<game::MainScene>();
    auto* sm = eng::FindObjectOfType<game::SceneManager>();
    auto* title = eng::FindObjectOfType<game::TitleScene>();
    return main && main->initCount > 0 && sm && !sm->GetFadeFlg() && title && title->rootObj &&
           title->rootObj->activeInHierarchy();
}

}  // namespace bench
