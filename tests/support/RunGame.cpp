/*
 * Runs the game binary through the shell, waits for it to end, then returns its exit code and the
 * error output read back from a file.
 */
#include "support/RunGame.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

GameRun RunGame(const std::filesystem::path& dataDir, const std::string& env, const std::string& args,
                const std::filesystem::path& errFile) {
    // `env` and `args` go in unquoted, so each can hold several words.
    const std::string cmd = "env " + env + " '" CRUSHLINE_BINARY "' --data-dir '" + dataDir.string() + "' " + args +
                            " >/dev/null 2>'" + errFile.string() + "'";
    GameRun r;
    const int status = std::system(cmd.c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    return r;
}

}  // namespace testing_support
