// The layers hold by construction: every include of every source file of the
// engine, the game, the content and the entry point is checked here.
//   - Only engine/ includes SDL, GL, Bullet or SQLite headers, and only engine/
//     includes its internal headers (engine/internal; the build also stops those
//     elsewhere, see engine/CMakeLists.txt).
//   - Includes run down the layers: apps -> content -> game -> engine, never up.
//   - Within game/, the foundation (core, save, util, ui) does not include the
//     screens (flow, stage, rewards, minigame, carwash), except the three flow
//     services it is built on: Define, SceneManager's layer stack and
//     GameManager's state.
//   - No include climbs with "..".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The order is the rule: a layer may include itself and the layers before it. Rank() loops over
// exactly these four entries, so a new layer needs its count changed as well.
const char* const kLayers[] = {"engine", "game", "content", "apps"};

// Gives engine 0, game 1, content 2 and apps 3. Other names give -1, which is below every layer
// and so cannot count as running up.
int Rank(const std::string& layer) {
    for (int i = 0; i < 4; ++i)
        if (layer == kLayers[i]) return i;
    return -1;
}

// The folder or file name after `skip` slashes: "game/ui/A.h" gives "game", and "ui" with a skip
// of 1. A path with too few slashes gives an empty string.
std::string FirstPart(const std::string& path, int skip = 0) {
    size_t start = 0;
    for (int i = 0; i < skip; ++i) {
        start = path.find('/', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    // Without a further slash find() returns npos, and substr() stops at the end of the string, so
    // "B.h" comes back whole.
    return path.substr(start, path.find('/', start) - start);
}

// rfind() from position 0 can match only at the start, so the rest of the string is not searched.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool IsLibraryHeader(const std::string& h) {
    // "GLES" and "Bullet3" carry no slash, so they cover a family of folders, such as GLES2/ and
    // GLES3/.
    for (const char* folder : {"SDL2/", "GLES", "GL/", "EGL/", "KHR/", "glad/", "BulletCollision/", "BulletDynamics/",
                               "BulletSoftBody/", "LinearMath/", "Bullet3"})
        if (StartsWith(h, folder)) return true;
    // From here on only bare .h names matter; "nlohmann/json.hpp" drops out for its slash and its
    // extension.
    const bool header = h.size() > 2 && h.compare(h.size() - 2, 2, ".h") == 0 && h.find('/') == std::string::npos;
    if (!header) return false;
    // SDL.h, SDL_mixer.h, sqlite3.h, sqlite3ext.h, btBulletDynamicsCommon.h, btVector3.h, ...
    return h == "SDL.h" || StartsWith(h, "SDL_") || h == "sqlite3.h" || h == "sqlite3ext.h" ||
           (StartsWith(h, "bt") && h.size() > 3 && std::isupper(static_cast<unsigned char>(h[2])));
}

// The path of an include line ('<' or '"' in `kind`), or false for any other line.
bool IncludeOf(const std::string& line, char& kind, std::string& path) {
    // Blanks are allowed before and after the '#', so "  #  include" is still found. A
    // commented-out include starts with '/' and is passed over.
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return false;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
    // The path may follow with or without a space. In "#include_next" the next character is '_',
    // so that line is not taken.
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '<' && line[i] != '"')) return false;
    kind = line[i];
    // The closing mark has to match the opening one. When it is missing the result is false with
    // `kind` already set, so callers use the outputs only after true.
    const size_t end = line.find(kind == '<' ? '>' : '"', i + 1);
    if (end == std::string::npos) return false;
    path = line.substr(i + 1, end - i - 1);
    return true;
}

// Folders of game/ in neither list, such as debug, are free of the foundation rule on both sides.
bool IsFoundation(const std::string& sub) { return sub == "core" || sub == "save" || sub == "util" || sub == "ui"; }
bool IsScreen(const std::string& sub) {
    return sub == "flow" || sub == "stage" || sub == "rewards" || sub == "minigame" || sub == "carwash";
}

// The faults of one file: `file` is its path from the repository root.
std::vector<std::string> Faults(const std::string& file, const std::string& text) {
    // Full paths from the root, compared after a relative include has been resolved.
    static const std::set<std::string> flowServices = {"game/flow/Define.h", "game/flow/SceneManager.h",
                                                       "game/flow/GameManager.h"};
    const std::string layer = FirstPart(file);
    // Empty outside game/, which switches the foundation rule off for the other layers.
    const std::string sub = layer == "game" ? FirstPart(file, 1) : "";
    std::vector<std::string> out;
    std::istringstream lines(text);
    std::string line;
    // Lines count from 1, and skipped lines count too, so the reported number is the one an editor
    // shows.
    for (int n = 1; std::getline(lines, line); ++n) {
        char kind = 0;
        std::string path;
        if (!IncludeOf(line, kind, path)) continue;
        const bool angle = kind == '<';
        const std::string where = file + ":" + std::to_string(n) + ": " + (angle ? "<" : "\"") + path +
                                  (angle ? ">" : "\"") + ": ";
        // The checks go on after this, so one include can yield several faults:
        // "../stage/MainScene.h" in game/core climbs and also reaches a screen.
        if (path.find("..") != std::string::npos) out.push_back(where + "climbs out of its folder with ..");
        // Angle includes are tested for library headers alone; the layer rules below see quoted
        // includes.
        if (angle) {
            if (layer != "engine" && IsLibraryHeader(path)) out.push_back(where + "a library header outside engine/");
            continue;
        }
        // A path from the root names its layer; a bare name is beside the file.
        std::string target = path;
        // In game/core/A.cpp, "B.h" becomes "game/core/B.h" and "../stage/MainScene.h" becomes
        // "game/stage/MainScene.h". The path is worked out as text, so the target need not exist.
        if (Rank(FirstPart(path)) < 0 && FirstPart(path) != "tests")
            target = (fs::path(file).parent_path() / path).lexically_normal().generic_string();
        const std::string to = FirstPart(target);
        if (to == "tests") out.push_back(where + "the game does not include the tests");
        // From engine (0) to game (1) is a fault; from content (2) to game (1) is not, nor is an
        // include within one layer.
        if (Rank(to) > Rank(layer)) out.push_back(where + "runs up from " + layer + "/ to " + to + "/");
        if (layer != "engine" && target.rfind("engine/internal/", 0) == 0)
            out.push_back(where + "an engine-internal header outside engine/");
        if (to == "game" && IsFoundation(sub) && IsScreen(FirstPart(target, 1)) && !flowServices.count(target))
            out.push_back(where + "game/" + sub + " includes a screen (only Define, SceneManager, GameManager)");
    }
    return out;
}

}  // namespace

// Tries the checker on made-up files, allowed and forbidden, so that an empty result on the real
// tree means something.
TEST(Layers, TheCheckFindsEveryKindOfFault) {
    struct Case {
        const char* file;
        const char* text;
        bool fault;
    };
    const Case cases[] = {
        {"game/core/A.cpp", "#include <SDL.h>", true},
        {"game/ui/A.cpp", "#include <SDL_mixer.h>", true},
        {"content/A.cpp", "#include <sqlite3.h>", true},
        {"apps/crushline/main.cpp", "#include <btBulletDynamicsCommon.h>", true},
        {"game/stage/A.cpp", "#include <LinearMath/btVector3.h>", true},
        {"game/ui/A.cpp", "#include <GLES3/gl3.h>", true},
        {"engine/render/A.cpp", "#include <GLES3/gl3.h>", false},
        {"engine/app/A.cpp", "#include <SDL.h>", false},
        {"game/core/A.cpp", "#include <nlohmann/json.hpp>", false},
        {"engine/scene/A.cpp", "#include \"game/core/B.h\"", true},
        {"engine/scene/A.cpp", "#include \"content/B.h\"", true},
        {"game/stage/A.cpp", "#include \"content/stage/B.h\"", true},
        {"content/A.cpp", "#include \"apps/crushline/B.h\"", true},
        {"game/stage/A.cpp", "#include \"tests/support/Headless.h\"", true},
        {"content/A.cpp", "#include \"game/stage/MainScene.h\"", false},
        {"game/util/A.cpp", "#include \"game/stage/MainScene.h\"", true},
        {"game/ui/A.h", "#include \"game/flow/TitleScene.h\"", true},
        {"game/save/A.cpp", "#include \"game/rewards/B.h\"", true},
        {"game/core/A.cpp", "#include \"game/carwash/B.h\"", true},
        {"game/ui/A.h", "#include \"game/flow/SceneManager.h\"", false},
        {"game/util/A.cpp", "#include \"game/flow/GameManager.h\"", false},
        {"game/core/A.cpp", "#include \"game/flow/Define.h\"", false},
        {"game/save/A.cpp", "#include \"game/debug/DebugManager.h\"", false},
        {"game/stage/A.cpp", "#include \"game/flow/TitleScene.h\"", false},
        {"game/core/A.cpp", "#include \"engine/internal/render/GlApi.h\"", true},
        {"engine/render/A.cpp", "#include \"engine/internal/render/GlApi.h\"", false},
        {"game/core/A.cpp", "#include \"../../engine/render/Camera.h\"", true},
        {"game/core/A.cpp", "  #  include \"../stage/MainScene.h\"", true},
        {"game/core/A.cpp", "#include \"B.h\"", false},
        {"game/core/A.cpp", "// #include <SDL.h>", false},
    };
    // Compares only whether there is a fault, not which one or how many.
    for (const Case& c : cases)
        EXPECT_EQ(!Faults(c.file, c.text).empty(), c.fault) << c.file << ": " << c.text;
}

TEST(Layers, EverySourceFileKeepsToItsLayer) {
    const fs::path root = CRUSHLINE_SOURCE_DIR;
    int files = 0;
    std::vector<std::string> faults;
    for (const char* layer : kLayers) {
        // A missing layer folder makes the iterator throw, which fails the test.
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".inl")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // Relative to the root and with forward slashes, since Faults() reads the layer from
            // the first part of the path.
            const std::string file = fs::relative(entry.path(), root).generic_string();
            for (std::string& f : Faults(file, text.str())) faults.push_back(std::move(f));
            ++files;
        }
    }
    // Without this floor a nearly empty tree would pass with no faults found.
    EXPECT_GT(files, 100) << "the source tree was not found at " << root;
    // All faults are gathered into one message, so a single run shows every include to change.
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " include(s) break the layers:" << all;
}
