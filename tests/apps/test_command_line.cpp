// The command line from the outside: every fault exits 2 with a message that
// names the flag or the setting; the values at the ends of each range are taken.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameRun;

GameRun Crushline(const testing_support::TempDir& dir, const std::string& args) {
    return testing_support::RunGame(dir.path() / "data", "", args, dir.path() / "stderr.txt");
}

}  // namespace

TEST(CommandLine, EveryFaultExitsTwoAndNamesWhatIsWrong) {
    testing_support::TempDir dir;
    struct Case {
        const char* args;
        const char* mentions;
    };
    const Case cases[] = {
        {"--no-such-flag", "--no-such-flag"},
        {"--frames", "--frames"},
        {"--frames -5", "--frames"},
        {"--frames 1.5", "--frames"},
        {"--frames 99999999999999999999", "--frames"},
        {"--headless --seed -1", "--seed"},
        {"--headless --seed 18446744073709551616", "--seed"},
        {"--headless --seed 12abc", "--seed"},
        {"--headless --autoplay 2147483648", "--autoplay"},
        {"--headless --autoplay -1", "--autoplay"},
        {"--headless --window 450x800", "--window"},
        {"--headless --scene NoSuchScene", "--scene"},
        {"--headless --set nokey", "KEY=VALUE"},
        {"--headless --set volume=3", "unknown setting 'volume'"},
        {"--headless --set publisher_ready_delay=1e9", "publisher_ready_delay"},
        {"--headless --set privacy_policy_url=file:///etc/passwd", "privacy_policy_url"},
        {"--headless --config /nonexistent/settings.json", "/nonexistent/settings.json"},
        {"--autoplay 1 --screenshot x.png", "--screenshot"},
    };
    for (const Case& c : cases) {
        const GameRun r = Crushline(dir, c.args);
        EXPECT_EQ(r.code, 2) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << ": " << r.err;
    }
}

TEST(CommandLine, TheEndsOfEachRangeAreTaken) {
    testing_support::TempDir dir;
    for (const char* args : {"--headless --frames 1 --seed 18446744073709551615", "--headless --frames 0 --seed 0",
                             "--headless --autoplay 0", "--help"}) {
        const GameRun r = Crushline(dir, args);
        EXPECT_EQ(r.code, 0) << args << ": " << r.err;
    }
}

// A normal run says nothing on stderr; what the player must know (here: a damaged
// save store) reaches stderr and stays in the log file of the data folder.
TEST(CommandLine, ANormalRunIsQuietAndRealErrorsAreAlsoKeptInTheLogFile) {
    testing_support::TempDir dir;
    const GameRun quiet = Crushline(dir, "--headless --autoplay 2");
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.err, "");

    std::ofstream(dir.path() / "data" / "crushline.db", std::ios::trunc) << std::string(3000, 'x');
    const GameRun damaged = Crushline(dir, "--headless --frames 5");
    EXPECT_EQ(damaged.code, 0);
    EXPECT_NE(damaged.err.find("was damaged"), std::string::npos) << damaged.err;
    std::ifstream log(dir.path() / "data" / "crushline.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("was damaged"), std::string::npos) << text.str();
}
