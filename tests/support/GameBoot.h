// The real game on a fresh headless application, run to its title: the first
// level prepared and the screen fade done.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/app/Application.h"

namespace testing_support {

// Boots the real content on `app` and runs it to the title.
void RunGameToTitle(eng::Application& app);

// `dataDir` holds the store (empty: an in-memory one); `save` runs on the fresh
// store before the boot and writes the saved state the player comes back with.
// Fails the calling test when the title does not come.
void BootGameToTitle(std::unique_ptr<eng::Application>& app, const std::filesystem::path& dataDir,
                     const std::function<void()>& save = {});

}  // namespace testing_support
