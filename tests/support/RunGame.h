// The game binary run from a test, its standard error kept.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

struct GameRun {
    int code = -1;  // the exit code (-1 when it did not exit by itself)
    std::string err;
};

// Runs `build/crushline --data-dir <dataDir> <args>` with `env` in front of it (e.g.
// "SDL_VIDEODRIVER=offscreen"); its standard error is kept in `errFile`'s folder.
GameRun RunGame(const std::filesystem::path& dataDir, const std::string& env, const std::string& args,
                const std::filesystem::path& errFile);

}  // namespace testing_support
