// The mini-game file as shipped, and what a broken minigames.json says.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/Settings.h"
#include "content/minigame/MiniGameData.h"
#include "game/minigame/MiniGameScene.h"
#include "support/Headless.h"

using namespace content::minigame;

TEST(MiniGameData, TheShippedFileHasEveryTypeInOrderWithFiveToFortyObjects) {
    MiniGameFile file;
    std::string error;
    ASSERT_TRUE(ReadMiniGameFile(std::filesystem::path(content::DataDir()) / "minigames.json", &file, &error)) << error;
    // Must be fatal: the loop below indexes the list up to MAX.
    ASSERT_EQ(file.types.size(), static_cast<size_t>(game::MiniGameScene::MAX));
    for (int i = 0; i < game::MiniGameScene::MAX; ++i) {
        const TypeEntry& t = file.types[i];
        EXPECT_EQ(t.type, game::MiniGameScene::TypeName(i));
        // The file gives one count for each kind of object the game knows for that type, so a kind
        // added in the game needs a number here too.
        EXPECT_EQ(t.objects.size(), KindsOf(i).size()) << t.type;
        // The bounds apply to the sum over all kinds, not to each count: a kind may have few
        // objects if the others make up for it.
        int all = 0;
        for (int n : t.objects) all += n;
        EXPECT_GE(all, 5) << t.type;
        EXPECT_LE(all, 40) << t.type;
    }
}

TEST(MiniGameData, ABrokenFileNamesTheFileTheEntryAndTheField) {
    testing_support::TempDir dir;
    const nlohmann::json good =
        nlohmann::json::parse(std::ifstream(std::filesystem::path(content::DataDir()) / "minigames.json"));
    // Each case makes one edit and gives the start of the message it must cause. Some values pass
    // a simpler check on purpose: 2 and 1 are fine as counts but add up to 3, below 5. 4294967297
    // is 2^32 + 1, which would become an acceptable 1 if it were cut to 32 bits before the range
    // check.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* message;
    } cases[] = {
        {"kinds", [](auto& j) { j["types"][3]["objects"] = {1, 2, 3}; },
         "minigames.json: types[3] \"LAWN_MOWING\": objects: must list 2 counts (small, large), got 3"},
        {"order", [](auto& j) { std::swap(j["types"][0], j["types"][1]); },
         "minigames.json: types[0] \"WINDOW_CLEANING\": type: must be \"LINT_ROLLER\" at this place"},
        {"too few", [](auto& j) { j["types"][12]["objects"] = {2, 1}; },
         "minigames.json: types[12] \"FLY_SWATTER\": objects: must add up to 5 to 40 objects, got 3"},
        {"negative", [](auto& j) { j["types"][5]["objects"][1] = -2; },
         "minigames.json: types[5] \"PICK_UP_TRASH\": objects[1]: must be 0 to 40, got -2"},
        {"wraps to 1", [](auto& j) { j["types"][5]["objects"][1] = 4294967297LL; },
         "minigames.json: types[5] \"PICK_UP_TRASH\": objects[1]: must be 0 to 40, got 4294967297"},
        {"tuning name", [](auto& j) { j["types"][1]["tuning"] = {{"radius", 1}}; },
         "minigames.json: types[1] \"WINDOW_CLEANING\": tuning: radius: unknown (known: toolRadius, wear)"},
        {"tuning range", [](auto& j) { j["types"][12]["tuning"] = {{"dodgeChance", 3}}; },
         "minigames.json: types[12] \"FLY_SWATTER\": tuning: dodgeChance: must be 0 to 1, got 3"},
        {"typo", [](auto& j) { j["types"][2]["tittle"] = "x"; },
         "minigames.json: types[2] \"POOL_CLEANING\": tittle: unknown field"},
        {"missing", [](auto& j) { j["types"][4].erase("guide"); },
         "minigames.json: types[4] \"CLEAN_UP_FALLEN_LEAVES\": guide: missing"},
        {"count", [](auto& j) { j["types"].erase(12); }, "minigames.json: types: must list all 13 mini-games in order"},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh copy of the shipped document, so its edit is the only
        // fault the reader can find.
        nlohmann::json doc = good;
        c.edit(doc);
        const auto path = dir.path() / "minigames.json";
        std::ofstream(path) << doc.dump();
        MiniGameFile file;
        std::string error;
        EXPECT_FALSE(ReadMiniGameFile(path, &file, &error)) << c.what;
        // Only the start is compared, so a message may say more after the expected text. The
        // case's label tells which row failed.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.what << ": " << error;
    }
}

// Runs the real program on a copy of the data folder, so that the way from the reader's refusal to
// the console and the exit code is tested as well.
TEST(MiniGameData, TheGameRefusesABadMiniGameFileWithAMessageAndAnExitCode) {
    testing_support::TempDir dir;
    for (const auto& f : std::filesystem::directory_iterator(content::DataDir()))
        std::filesystem::copy_file(f.path(), dir.path() / f.path().filename());
    // Valid JSON of the wrong kind: the reader, not the parser, has to refuse it, with the same
    // message as for a list of the wrong length.
    std::ofstream(dir.path() / "minigames.json", std::ios::trunc) << "{\"types\": 3}";
    // The variable is set for this one command only. Error output is joined to standard output
    // because popen hands back just the latter.
    const std::string cmd = "CRUSHLINE_DATA=" + dir.path().string() + " " CRUSHLINE_BINARY " --headless --frames 1 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // pclose gives the wait status, which is also non-zero after a crash. The message checked next
    // is what shows a deliberate refusal.
    EXPECT_NE(pclose(p), 0);
    EXPECT_NE(out.find("crushline: data: minigames.json: types: must list all 13 mini-games"), std::string::npos) << out;
}
