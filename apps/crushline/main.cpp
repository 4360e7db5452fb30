// crushline: the game's entry point. Parses the command line, picks the
// backend and runs the game.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "content/GameContent.h"
#include "engine/app/Application.h"
#include "game/debug/DebugManager.h"

namespace {
// "--frames -5" or "--frames abc" should say what is wrong in plain words.
const CLI::Validator kWholeNumber(
    [](std::string& text) -> std::string {
        try {
            size_t used = 0;
            const long long v = std::stoll(text, &used);
            if (used == text.size() && v >= 0) return {};
        } catch (...) {
        }
        return "expected a whole number >= 0, got '" + text + "'";
    },
    "N>=0");
}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Crushline - a crusher game on a conveyor"};
    eng::AppOptions options;
    bool headless = false;
    long long frames = -1;
    unsigned long long seed = 1;
    std::string dataDir;
    bool debug = false;

    cli.add_flag("--headless", headless, "Run without a window, with a fixed frame time and no sound");
    cli.add_option("--frames", frames, "Number of frames to run, then exit")->check(kWholeNumber);
    cli.add_option("--seed", seed, "Seed of the random draws (default 1)")->check(kWholeNumber);
    cli.add_option("--data-dir", dataDir, "Folder of the save store (default: the platform's save folder)");
    cli.add_flag("--debug", debug, "Enable development keys and debug controls");
    CLI11_PARSE(cli, argc, argv);

    if (!headless) {
        std::fprintf(stderr,
                     "crushline: the windowed game is not built yet; running the headless loop instead "
                     "(pass --headless to say so)\n");
    }
    if (frames < 0) frames = 600;

    options.headless = true;
    options.frames = frames;
    options.seed = seed;
    options.dataDir = dataDir;
    options.debug = debug;

    content::RegisterGameContent();
    eng::Application app(options);
    game::DebugManager::SetDebug(debug);
    if (!app.Boot(content::kBootScene)) return 1;
    return app.Run();
}
