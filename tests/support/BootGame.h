// Boots the game's real content in a test's application and runs until the
// title stands with its fade done: the start of every whole-game test.
#pragma once

#include "engine/app/Application.h"

namespace testing_support {

// False when the title did not stand within five seconds of frames.
bool BootGameToTitle(eng::Application& app);

}  // namespace testing_support
