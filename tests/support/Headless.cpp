#include "support/Headless.h"

#include "engine/core/Log.h"

#include "game/core/StateBaseClass.h"

namespace testing_support {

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
