// The stage list as shipped, and what a broken stages.json says.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "content/Settings.h"
#include "content/stage/StageDataFile.h"
#include "support/Headless.h"

using namespace content::level;

// The shipped file is read once, and a single pass over the stages gathers what the checks after
// the loop compare. The stage count and each row's object count are ASSERTs, so the loop never
// calls back() on an empty object list.
TEST(StageData, TheShippedStagesAreTwentyRowsOfTenWithBossesEveryFifth) {
    StageFile file;
    std::string error;
    ASSERT_TRUE(ReadStageFile(std::filesystem::path(content::DataDir()) / "stages.json", &file, &error)) << error;
    ASSERT_EQ(file.stages.size(), 20u);
    EXPECT_FLOAT_EQ(file.moveSpeed, 2.0f);
    std::set<game::CrushObject::Type> materials;
    std::set<int> steps;
    int lively = 0;  // stages with figures that dance or a parade once an object is cleared
    for (size_t i = 0; i < file.stages.size(); ++i) {
        const StageLayout& s = file.stages[i];
        // The index is zero-based, so indices 4, 9, 14 and 19 must be boss stages: i = 4 gives 5 %
        // 5 == 0. Comparing for equality also fails a boss flag that stands in any other position.
        EXPECT_EQ(s.boss, (i + 1) % 5 == 0) << s.name;
        ASSERT_EQ(s.objects.size(), 10u) << s.name;
        bool turntable = false, dancesOrParades = false;
        for (const ObjectLayout& o : s.objects) {
            // The sets keep distinct values over all stages. The checks after the loop therefore
            // ask that three materials occur somewhere, and that the step counts 1, 2 and 3 all
            // occur with nothing outside them.
            materials.insert(MaterialOf(o.kind));
            steps.insert(o.steps);
            // The dress is optional. An object without one still counts for materials and steps,
            // but can't make its stage lively or supply the turntable.
            if (!o.dress) continue;
            turntable |= o.dress->turntable;
            dancesOrParades |= o.dress->figures > 0 || o.dress->parade;
        }
        // A stage adds at most one, however many of its objects have figures or a parade.
        lively += dancesOrParades ? 1 : 0;
        if (s.boss) {
            // A boss stage ends on one of the boss pieces, and turns one on its turntable.
            const ObjectKind last = s.objects.back().kind;
            EXPECT_TRUE(last == ObjectKind::Robot || last == ObjectKind::Vault || last == ObjectKind::Crystal) << s.name;
            EXPECT_TRUE(turntable) << s.name;
        }
    }
    EXPECT_GE(lively, 5);
    EXPECT_EQ(materials.size(), 3u);
    EXPECT_EQ(steps, (std::set<int>{1, 2, 3}));
    EXPECT_GE(file.groups.size(), 4u);
}

// Each case makes one edit to the shipped document and expects the reader to refuse it with a
// given message. The messages quote stage names, positions and counts from the shipped file, so
// renaming or reordering stages there means updating them here. The "groups" case, for instance,
// erases two groups and expects three left.
TEST(StageData, ABrokenFileNamesTheFileTheEntryAndTheField) {
    testing_support::TempDir dir;
    nlohmann::json good = nlohmann::json::parse(std::ifstream(std::filesystem::path(content::DataDir()) / "stages.json"));
    struct Case {
        const char* what;
        // The edits use the non-const operator[], which adds a missing key to a JSON object. That
        // is how the typo cases bring in a field the reader doesn't know.
        std::function<void(nlohmann::json&)> edit;
        const char* message;
    } cases[] = {
        {"steps", [](auto& j) { j["stages"][3]["objects"][2]["steps"] = 4; },
         "stages.json: stages[3] \"Tin town\": objects[2]: steps: must be 1 to 3, got 4"},
        {"kind", [](auto& j) { j["groups"][1]["objects"][0]["kind"] = "piano"; },
         "stages.json: groups[1] \"mixed\": objects[0]: kind: unknown kind \"piano\""},
        {"boss", [](auto& j) { j["stages"][4]["boss"] = false; },
         "stages.json: stages[4] \"Iron guard\": boss: position 5 is a boss level: must be true"},
        {"order", [](auto& j) { j["stages"][0]["objects"][1]["z"] = -4.0; },
         "stages.json: stages[0] \"Warm-up\": objects[1]: z: must not be ahead of the object before it"},
        {"count", [](auto& j) { j["stages"][1]["objects"].erase(0); },
         "stages.json: stages[1] \"Corner shop\": objects: must list exactly 10 entries, got 9"},
        {"typo", [](auto& j) { j["stages"][0]["objects"][0]["colour"] = "#FFFFFF"; },
         "stages.json: stages[0] \"Warm-up\": objects[0]: colour: unknown field"},
        {"colour", [](auto& j) { j["stages"][0]["objects"][0]["color"] = "red"; },
         "stages.json: stages[0] \"Warm-up\": objects[0]: color: must be a colour \"#RRGGBB\""},
        {"goal", [](auto& j) { j["stages"][2]["goalZ"] = -10.0; },
         "stages.json: stages[2] \"Glass aisle\": goalZ: the goal marker must stand at least 1 unit behind"},
        {"groups", [](auto& j) { j["groups"].erase(0); j["groups"].erase(0); },
         "stages.json: groups: must list at least 4 entries, got 3"},
        {"speed", [](auto& j) { j.erase("moveSpeed"); }, "stages.json: moveSpeed: missing"},
        {"dirt", [](auto& j) { j["stages"][0]["objects"][2]["dress"]["dirt"] = "PLAID"; },
         "stages.json: stages[0] \"Warm-up\": objects[2]: dress: dirt: unknown colour \"PLAID\""},
        {"figures", [](auto& j) { j["stages"][0]["objects"][2]["dress"]["figures"] = 4; },
         "stages.json: stages[0] \"Warm-up\": objects[2]: dress: figures: must be 0 to 3, got 4"},
        {"dress typo", [](auto& j) { j["stages"][0]["objects"][2]["dress"]["dance"] = true; },
         "stages.json: stages[0] \"Warm-up\": objects[2]: dress: dance: unknown field"},
        // A random stage's objects stand alone: nothing rides beside them.
        {"dressed group", [](auto& j) { j["groups"][0]["objects"][0]["dress"] = {{"figures", 1}}; },
         "stages.json: groups[0] \"easy\": objects[0]: dress: unknown field"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one edit from leaking into the next, where the earlier
        // fault could be reported instead.
        nlohmann::json doc = good;
        c.edit(doc);
        const auto path = dir.path() / "stages.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before ReadStageFile opens it.
        std::ofstream(path) << doc.dump();
        StageFile file;
        std::string error;
        EXPECT_FALSE(ReadStageFile(path, &file, &error)) << c.what;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. A message may go on after the expected text, as in the "goal" case.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.what << ": " << error;
    }
    // Faults of the file itself: bad syntax, a number no double holds, nesting past the limit.
    const struct {
        // These cases are raw text because a parsed document can't hold broken syntax or an
        // out-of-range number. The message must open with `starts`, while `then` may come
        // anywhere, which lets the nesting case skip the long run of indices. In the first case
        // the text is 12 characters long, so the input ends at column 13.
        std::string text, starts, then;
    } raws[] = {
        {"{\"stages\": [", "stages.json: not valid JSON at line 1, column 13 (in stages[0]): ", "unexpected end of input"},
        {"{\"stages\": [{\"goalZ\": 1e400}]}", "stages.json: stages[0]: goalZ: number 1e400 is out of range", ""},
        {"{\"startZ\": -1e999}", "stages.json: startZ: number -1e999 is out of range", ""},
        {"{\"moveSpeed\": " + std::string(40, '[') + std::string(40, ']') + "}", "stages.json: moveSpeed[0][0]",
         "]: nested deeper than 32 levels"},
    };
    for (const auto& r : raws) {
        std::ofstream(dir.path() / "stages.json", std::ios::trunc) << r.text;
        StageFile file;
        std::string error;
        EXPECT_FALSE(ReadStageFile(dir.path() / "stages.json", &file, &error));
        EXPECT_EQ(error.rfind(r.starts, 0), 0u) << error;
        EXPECT_NE(error.find(r.then), std::string::npos) << error;
    }
}

TEST(StageData, TheGameRefusesABadStageFileWithAMessageAndAnExitCode) {
    testing_support::TempDir dir;
    // Copying the whole data folder first leaves stages.json as the one file that differs, so a
    // missing neighbour can't be what stops the game.
    for (const auto& f : std::filesystem::directory_iterator(content::DataDir()))
        std::filesystem::copy_file(f.path(), dir.path() / f.path().filename());
    std::ofstream(dir.path() / "stages.json", std::ios::trunc) << "{\"moveSpeed\": 2}";
    // The variable set in front of the command applies to that child process alone. The pipe
    // carries only standard output, so standard error is merged into it to catch the message
    // wherever it is printed.
    const std::string cmd = "CRUSHLINE_DATA=" + dir.path().string() + " " CRUSHLINE_BINARY " --headless --frames 1 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // pclose waits for the child and returns its wait status, not the bare exit code, so the test
    // asks only for nonzero. A crash would pass that too; the message check below tells a refusal
    // from one.
    const int status = pclose(p);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("crushline: data: stages.json: startZ: missing"), std::string::npos) << out;
}
