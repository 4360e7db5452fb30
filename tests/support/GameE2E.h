// The whole game headless on a store in a temp folder, for end-to-end tests
// that a player's touches drive: a boot that can be repeated (the player
// coming back), taps on interface objects, and a level started from the title.
#pragma once

#include <functional>

#include "engine/platform/LocalClock.h"
#include "engine/scene/GameObject.h"
#include "support/Headless.h"

namespace testing_support {

class GameE2ETest : public HeadlessTest {
protected:
    void TearDown() override;

    // A fresh application on the temp folder's store with the phone's clock
    // pinned at `now`; `save` writes what the player comes back with. Runs
    // until the title stands, its fade done.
    void Boot(const eng::CivilTime& now, const std::function<void()>& save = {});
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // A finger down and up on a shown interface object, then the button's press wait.
    void Tap(const eng::GameObject* target);
    // Through the title screen object's play button when it greets the player
    // (the first level of a run), else the stage's own.
    void StartLevel();

    TempDir dir;
    int finger = 10;
};

}  // namespace testing_support
