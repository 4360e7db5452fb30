// The whole game booted in a test's application: the real content from the boot
// scene until the title stands, its fade done.
#pragma once

#include "engine/app/Application.h"

namespace testing_support {

// False when the title did not come up within the frames a boot may take.
bool BootGameToTitle(eng::Application& app);

}  // namespace testing_support
