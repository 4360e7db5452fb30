// crushline: the game's entry point. Parses the command line, picks the
// backend and runs the game.
#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/Settings.h"
#include "content/bonus/BonusData.h"
#include "content/minigame/MiniGameData.h"
#include "content/carwash/ShopDataFile.h"
#include "content/stage/CatalogueData.h"
#include "content/stage/StageDataFile.h"
#include "engine/core/Log.h"
#include "content/ui/Widgets.h"
#include "engine/scene/World.h"
#include "engine/app/Application.h"
#include "engine/app/Recording.h"
#include "engine/app/RunReplayer.h"
#include "engine/app/Timings.h"
#include "engine/app/WindowBackend.h"
#include "engine/render/Texture.h"
#include "game/debug/AutoPlayer.h"
#include "game/debug/DebugManager.h"
#include "game/debug/DebugOverlay.h"
#include "game/flow/GameManager.h"
#include "game/flow/TitleScene.h"

namespace {
// Every fault of the command line ends the game with this code, whatever finds it.
constexpr int kUsageError = 2;

// Digits only, no sign, and no more than `max`: "--frames -5", "--frames abc" and a
// count past the range are refused in plain words rather than wrapped or cut.
bool ParseWhole(const std::string& text, uint64_t max, uint64_t& out) {
    // The digit test comes first because from_chars alone would read the 12 of "12abc" and stop
    // there; it also turns away an empty text, which has no digits to find fault with.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // A number too long for 64 bits fails through ec and leaves `out` as it was, but one that fits
    // and is over `max` has already been written to `out`. Callers may use `out` only when the
    // result is true.
    return ec == std::errc() && end == text.data() + text.size() && out <= max;
}

// CLI11 takes an empty string from the check as acceptance and any other text as the error
// message. `max` is captured by value because the validator is used at parse time, long after this
// call has returned.
CLI::Validator WholeNumber(uint64_t max) {
    return CLI::Validator(
        [max](std::string& text) -> std::string {
            uint64_t v = 0;
            if (ParseWhole(text, max, v)) return {};
            return "expected a whole number from 0 to " + std::to_string(max) + ", got '" + text + "'";
        },
        "N");
}

// Both limits are inclusive and apply to each side separately, so 64x16384 passes.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;

// "450x800": two whole numbers of pixels joined by an x.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find_first_of("xX");
    // An x at the very start leaves no width and one at the very end leaves no height. Only the
    // first x splits the text: in "4x5x6" the height part is "5x6", which the length check below
    // refuses.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    // std::stoll throws when a part has no number or one too large for long long; the catch turns
    // both into a plain refusal.
    try {
        size_t u1 = 0, u2 = 0;
        const long long a = std::stoll(text.substr(0, x), &u1);
        const long long b = std::stoll(text.substr(x + 1), &u2);
        // u1 and u2 count the characters stoll consumed, and each must cover its whole part. For
        // "450x800" x is 3, u1 is 3 and u2 is 3, equal to 7 - 3 - 1. For "450px800" x is 4 but u1
        // is 3, so the stray letter is caught.
        if (u1 != x || u2 != text.size() - x - 1) return false;
        if (a < kMinWindowSide || b < kMinWindowSide || a > kMaxWindowSide || b > kMaxWindowSide) return false;
        // The outputs are written only after both sides have passed, so a refused text leaves the
        // caller's size unchanged. The range check above also guarantees that the casts to int
        // lose nothing.
        w = static_cast<int>(a);
        h = static_cast<int>(b);
        return true;
    } catch (...) {
        return false;
    }
}

const CLI::Validator kWindowSize(
    [](std::string& text) -> std::string {
        // The parsed size is thrown away here: the option stays a string, and main parses it again
        // once the options are being filled in.
        int w = 0, h = 0;
        if (ParseWindowSize(text, w, h)) return {};
        return "expected WIDTHxHEIGHT in pixels, each " + std::to_string(kMinWindowSide) + " to " +
               std::to_string(kMaxWindowSide) + ", e.g. 450x800; got '" + text + "'";
    },
    "WxH");
}  // namespace

// The exit code is 2 when the command line, settings, game data or a recording file cannot be
// used, and 1 when the run cannot start, falls short or replays differently. Otherwise it is what
// Run returns, or 0 for an identical replay.
int main(int argc, char** argv) {
    CLI::App cli{"Crushline - a crusher game on a conveyor"};
    eng::AppOptions options;
    bool headless = false;
    // -1 stands for "not given". The validator admits no negative number, so it cannot be confused
    // with a count the player typed, and 0 remains a real request.
    long long frames = -1;
    std::string seedText = "1";
    std::string dataDir;
    bool debug = false;
    std::string windowSize;
    bool fullscreen = false;
    std::string screenshot;
    std::string scene = content::kBootScene;
    std::string configFile;
    std::vector<std::string> settings;
    // -1 means no autoplay, so the tests below use >= 0 and `--autoplay 0` still counts as an
    // autoplay run.
    long long autoplay = -1;
    std::string recordFile;
    std::string replayFile;
    bool timings = false;

    auto* headlessFlag =
        cli.add_flag("--headless", headless, "Run without a window, with a fixed frame time and no sound");
    cli.add_option("--frames", frames, "Number of frames to run, then exit (with --screenshot: frames before the shot, default 30)")
        ->check(WholeNumber(LLONG_MAX));
    cli.add_option("--seed", seedText, "Seed of the random draws, 0 to 18446744073709551615 (default 1)")
        ->check(WholeNumber(UINT64_MAX));
    cli.add_option("--data-dir", dataDir, "Folder of the save store (default: the platform's save folder)");
    cli.add_flag("--debug", debug,
                 "Enable development keys and debug controls: the DEBUG button on the title (A/B test, delete all "
                 "data, enter the level, the video-recording switches), F3 the debug overlay (frame time, draw calls, objects, "
                 "physics, tweens, memory, log), F4 drawing aids (colliders, then ray casts), F5 ten more objects on "
                 "the belt, F6 a thousand more idle behaviours, F7 no more stress");
    cli.add_option("--window", windowSize, "Window size in pixels, e.g. 450x800 (the default, portrait)")
        ->check(kWindowSize)
        ->excludes(headlessFlag);
    cli.add_flag("--fullscreen", fullscreen, "Fill the desktop instead of opening a window")->excludes(headlessFlag);
    cli.add_option("--screenshot", screenshot,
                   "Render the frames offscreen, write the last one to this PNG file and exit")
        ->excludes(headlessFlag);
    // The limit is INT_MAX, not LLONG_MAX, because the count is later cast to int for
    // levelsToPlay. The exclusion is given by name, which CLI11 looks up at once, so --screenshot
    // has to be registered before this option.
    cli.add_option("--autoplay", autoplay,
                   "Play N levels the way a player would (taps through the touch input), print a line per level "
                   "and a summary, then exit")
        ->check(WholeNumber(INT_MAX))
        ->excludes("--screenshot");
    cli.add_option("--scene", scene, "Scene to boot instead of the game's boot scene (e.g. Scene_Showcase)");
    cli.add_option("--config", configFile, "A JSON file of settings (e.g. privacy_policy_url)");
    cli.add_option("--set", settings, "A setting as KEY=VALUE; may be repeated");
    cli.add_option("--record", recordFile,
                   "Record the run into this file (JSON lines): seed, settings, starting store, every frame's "
                   "time step and input, and checks of the state");
    // What these options would set comes from the recording or from the replay's own set-up, so
    // giving both would be a contradiction. The names must already be registered, which keeps this
    // option near the end of the list. --headless, --fullscreen and --screenshot stay allowed.
    cli.add_option("--replay", replayFile,
                   "Play a recording back (headless or in the window) and say whether it ends identical")
        ->excludes("--record")
        ->excludes("--autoplay")
        ->excludes("--seed")
        ->excludes("--data-dir")
        ->excludes("--debug")
        ->excludes("--scene")
        ->excludes("--config")
        ->excludes("--set")
        ->excludes("--frames")
        ->excludes("--window");
    cli.set_version_flag("--version", std::string("crushline ") + content::kGameVersion);
    cli.add_flag("--timings", timings,
                 "Print each start-up phase, when the title first takes a tap and the frame figures at the end");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        // CLI::Success derives from CLI::ParseError, so it must be caught first; otherwise asking
        // for help or the version would be reported as a usage error.
        return cli.exit(e);  // --help
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "crushline: %s\n  (crushline --help lists the options)\n", e.what());
        return kUsageError;
    }
    uint64_t seed = 1;
    // The result can be ignored: the text is either the default "1" or has passed the same check
    // with the same maximum during parsing.
    ParseWhole(seedText, UINT64_MAX, seed);
    // The game's own log stays off from the first line on, as it switches it off at
    // start: a normal run shows only what the player must know. --debug keeps it.
    eng::Log::SetEnabled(debug);
    eng::Timings::Enable(timings);
    eng::Timings::Mark("command line read");

    // A game that draws loads its GL driver and reads its atlases in the
    // background from the start.
    if (!headless) {
        eng::Texture2D::SetDecodeAhead(true);
        eng::WindowBackend::LoadDriverAhead();
    }
    content::RegisterGameContent();
    // From here on a non-null `replay` also serves as the sign that this is a replay run.
    std::shared_ptr<eng::Recording> replay;
    if (!replayFile.empty()) {
        std::string why;
        replay = eng::Recording::Read(replayFile, &why);
        if (!replay) {
            std::fprintf(stderr, "crushline: --replay: %s\n", why.c_str());
            return 2;
        }
        // The version must match exactly; a recording from any other version is refused before any
        // of its header is applied.
        if (replay->header.version != content::kGameVersion) {
            std::fprintf(stderr, "crushline: --replay: %s was recorded by version %s; this is version %s\n",
                         replayFile.c_str(), replay->header.version.c_str(), content::kGameVersion);
            return 2;
        }
        // Nothing typed by the player is lost here, since --replay excludes --scene, --debug and
        // --seed.
        scene = replay->header.scene;
        debug = replay->header.debug;
        seed = replay->header.seed;
    }
    // This stands after the replay block so that one check covers the default scene, a --scene
    // name and a recorded one; the message names whichever option supplied it.
    if (!eng::Scenes::Exists(scene)) {
        std::fprintf(stderr, "crushline: %s: no scene named '%s'\n", replay ? "--replay" : "--scene", scene.c_str());
        return kUsageError;
    }
    std::string settingsError;
    if (!content::LoadSettings(configFile, settings, &settingsError)) {
        std::fprintf(stderr, "crushline: settings: %s\n", settingsError.c_str());
        return kUsageError;
    }
    // The recorded settings are applied after LoadSettings so that they have the last word over
    // what it loaded.
    if (replay) eng::UseRecordedSettings(replay->header);
    std::string dataError;
    // The chain stops at the first loader that fails, so dataError holds that loader's message and
    // the later ones do not run.
    if (!content::stage::LoadGameCatalogues(&dataError) || !content::level::LoadStageContent(&dataError) ||
        !content::bonus::LoadGameBonusData(&dataError) || !content::minigame::LoadMiniGameContent(&dataError) ||
        !content::carwash::LoadShopContent(&dataError)) {
        std::fprintf(stderr, "crushline: data: %s\n", dataError.c_str());
        return 2;
    }

    content::ui::DecodeStartAtlases();
    eng::Timings::Mark("game data loaded");
    eng::Timings::WatchInteractive(game::TitleScene::AcceptsTap);
    eng::Timings::WatchScreen(game::GameManager::ScreenName);
    options.timings = timings;
    options.headless = headless;
    options.seed = seed;
    options.dataDir = dataDir;
    options.debug = debug;
    options.fullscreen = fullscreen;
    // Without --window the size already in AppOptions stands. A given text was accepted by the
    // validator, so this second parse needs no check.
    if (!windowSize.empty()) ParseWindowSize(windowSize, options.windowWidth, options.windowHeight);
    if (!screenshot.empty()) {
        options.screenshotPath = screenshot;
        if (frames >= 0) options.screenshotFrames = frames;
    }
    // An explicit --frames wins. Without it, a plain headless run gets 600 frames so that it ends
    // by itself, while autoplay and replay get -1 and are not cut short by a count. So
    // `--headless` gives 600, `--headless --autoplay 3` gives -1 and `--headless --autoplay 3
    // --frames 50` gives 50.
    if (headless) options.frames = frames < 0 ? (autoplay >= 0 || replay ? -1 : 600) : frames;
    else options.frames = frames;  // -1: until the window is closed
    options.version = content::kGameVersion;
    options.recordPath = recordFile;
    std::filesystem::path replayDir;
    if (replay) {
        // A replay plays on a store of its own, never on the player's saves.
        std::error_code ec;
        std::string tmpl = (std::filesystem::temp_directory_path(ec) / "crushline-replay-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so after success tmpl holds the real folder name.
        // Testing ec first matters: when no temporary directory is found the path is empty, and
        // the template would name a folder under the current directory.
        if (ec || !mkdtemp(tmpl.data())) {
            std::fprintf(stderr, "crushline: --replay: cannot make a temporary data folder\n");
            return 1;
        }
        replayDir = tmpl;
        options.dataDir = replayDir;
        options.quiet = true;
        // The window takes the recorded screen size, which is why --window is excluded with
        // --replay.
        options.windowWidth = replay->header.screenWidth;
        options.windowHeight = replay->header.screenHeight;
        options.replay = replay;
        // A screenshot of a replay is of its last frame.
        if (!screenshot.empty()) options.screenshotFrames = static_cast<int64_t>(replay->frames.size());
    }
    std::filesystem::path autoplayDir;
    // This block and the replay block never both run, because --replay excludes --autoplay; each
    // can therefore set the data folder without regard to the other.
    if (autoplay >= 0) {
        // The per-level lines are the report; the frame summary would only repeat them.
        options.quiet = true;
        if (dataDir.empty()) {
            // A fresh player every time unless a save folder is named.
            std::error_code ec;
            std::string tmpl = (std::filesystem::temp_directory_path(ec) / "crushline-autoplay-XXXXXX").string();
            if (ec || !mkdtemp(tmpl.data())) {
                std::fprintf(stderr, "crushline: --autoplay: cannot make a temporary data folder\n");
                return 1;
            }
            autoplayDir = tmpl;
            options.dataDir = autoplayDir;
            std::printf("autoplay: data in %s\n", autoplayDir.string().c_str());
        }
    }

    // The options have to be complete by this point, including the temporary data folder and the
    // record path: whether recording began is asked right after construction.
    eng::Application app(options);
    game::DebugManager::SetDebug(debug);
    if (debug) game::DebugOverlay::Install(app.world());
    // Checked before the window opens and the scene boots, so that a record file that cannot be
    // used ends the program before anything is played.
    if (!recordFile.empty() && !app.IsRecording()) {
        std::fprintf(stderr, "crushline: --record: %s\n", app.RecordError().c_str());
        return 2;
    }
    // A --screenshot run comes through here too, as it excludes --headless.
    if (!headless) {
        std::string why;
        if (!app.OpenWindow(&why)) {
            std::fprintf(stderr,
                         "crushline: cannot open the game window: %s.\n"
                         "  Run it with --headless to play the game loop without a window, or with\n"
                         "  --screenshot FILE to render a frame offscreen.\n",
                         why.c_str());
            return 1;
        }
    }
    game::AutoPlayer* player = nullptr;
    if (autoplay >= 0) {
        // The player is created before the scene boots but kept asleep, and is woken only once
        // Boot has succeeded. It shares the run's seed, so the same --seed feeds both the game and
        // the player.
        player = game::AutoPlayer::CreateAsleep();
        player->levelsToPlay = static_cast<int>(autoplay);
        player->SetSeed(seed);
    }
    if (!app.Boot(scene)) return 1;
    if (player) player->gameObject()->SetActive(true);
    const int code = app.Run();
    if (const eng::ReplayResult* result = app.replayResult()) {
        std::printf("%s\n", result->report.c_str());
        std::error_code ec;
        // The error_code overload keeps a failed clean-up from throwing; the exit code depends
        // only on how the replay compared.
        std::filesystem::remove_all(replayDir, ec);
        return result->status == eng::ReplayResult::Status::Identical ? 0 : 1;
    }
    // A failure gives 1 whatever Run returned. The next check catches a run that stopped early
    // without failing, for instance when --frames ran out before the requested levels were done.
    if (player && player->Failed()) return 1;
    if (player && !player->Done()) {
        std::fprintf(stderr, "crushline: --autoplay: the run ended before %lld levels were played\n", autoplay);
        return 1;
    }
    return code;
}
