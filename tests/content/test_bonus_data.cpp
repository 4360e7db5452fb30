/*
 * Checks the loader of the daily gift row and the name filter: the shipped files must load, and a
 * faulty gift row must be refused with a message that leads to the fault. Each faulty case goes
 * through LoadWithGifts, which writes the row beside the shipped name filter in a temporary folder
 * and returns the loader's error, empty on success. Row builds the smallest valid list, to which a
 * case can append one bad entry.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "content/Settings.h"
#include "content/bonus/BonusData.h"
#include "support/Headless.h"

using content::bonus::BonusData;

namespace {

// A data folder with the shipped name filter and the given gift row.
std::string LoadWithGifts(const testing_support::TempDir& dir, const std::string& gifts) {
    // Overwriting lets a test call this again with the same folder; otherwise the second copy
    // would fail on the existing file.
    std::filesystem::copy_file(std::filesystem::path(content::DataDir()) / "name_filter.json", dir.path() / "name_filter.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir.path() / "daily_bonus.json") << gifts;
    BonusData data;
    std::string error;
    return content::bonus::LoadBonusData(dir.path(), &data, &error) ? "" : error;
}

// Every daily background and crusher once, with coins between: the smallest good row.
std::string Row(const std::string& extra = "") {
    // 5 backgrounds + 4 crushers + 3 coins = 12 entries, indices 0 to 11, so an entry passed in
    // `extra`, with its leading comma, is gifts[12] in the messages.
    std::string s = R"({"gifts": [)";
    for (int i = 0; i < 5; ++i) s += R"({"kind": "BG", "num": )" + std::to_string(i) + "}, ";
    for (int i = 0; i < 4; ++i) s += R"({"kind": "WASHER", "num": )" + std::to_string(i) + "}, ";
    s += R"({"kind": "COIN", "num": 500}, {"kind": "COIN", "num": 800}, {"kind": "COIN", "num": 1000})";
    return s + extra + "]}";
}

}  // namespace

TEST(BonusData, TheShippedFilesLoad) {
    BonusData data;
    std::string error;
    ASSERT_TRUE(content::bonus::LoadBonusData(content::DataDir(), &data, &error)) << error;
    EXPECT_GE(data.dailyGifts.size(), 12u);
    ASSERT_GE(data.nameFilterWords.size(), 3u);
    EXPECT_EQ(data.nameFilterWords[0], "\n");
    EXPECT_EQ(data.nameFilterWords[1], "\t");
    EXPECT_EQ(data.nameFilterWords[2], " ");
}

TEST(BonusData, AFaultyGiftRowNamesTheFileTheEntryAndTheField) {
    testing_support::TempDir dir;
    EXPECT_EQ(LoadWithGifts(dir, Row()), "");
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {"[]", "daily_bonus.json: must be an object, got []"},
        {"{\"gifts\": [", "daily_bonus.json: not valid JSON"},
        {Row(R"(, {"kind": "GEM", "num": 1})"), "daily_bonus.json: gifts[12]: kind: must be one of COIN, BG, WASHER, got \"GEM\""},
        {Row(R"(, {"kind": "BG", "num": 7})"), "daily_bonus.json: gifts[12]: num: must be 0 to 4, got 7"},
        {Row(R"(, {"kind": "WASHER", "num": 2})"), "daily_bonus.json: gifts[12]: num: crusher place 2 is given twice"},
        {Row(R"(, {"kind": "COIN", "num": 0})"), "daily_bonus.json: gifts[12]: num: must be 1 to 9999999, got 0"},
        {Row(R"(, {"kind": "COIN", "num": 5, "note": 1})"), "daily_bonus.json: gifts[12]: note: unknown field"},
        {R"({"gifts": [{"kind": "BG", "num": 0}]})", "daily_bonus.json: gifts: must list at least 12 entries, got 1"},
    };
    for (const auto& c : cases) {
        const std::string error = LoadWithGifts(dir, c.file);
        // Compares just the beginning, so a message may go on with further detail after the
        // expected text.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.file;
    }
    // Twelve gifts without crusher 16: the row must hold every daily item.
    std::string missing = R"({"gifts": [)";
    for (int i = 0; i < 5; ++i) missing += R"({"kind": "BG", "num": )" + std::to_string(i) + "}, ";
    // Places 0 to 2 only: 5 + 3 + 4 coins still makes 12, so the minimum length is met and the
    // absent place 3 is the one fault left.
    for (int i = 0; i < 3; ++i) missing += R"({"kind": "WASHER", "num": )" + std::to_string(i) + "}, ";
    missing += R"({"kind": "COIN", "num": 1}, {"kind": "COIN", "num": 2}, {"kind": "COIN", "num": 3}, {"kind": "COIN", "num": 4}]})";
    EXPECT_NE(LoadWithGifts(dir, missing).find("every daily background"), std::string::npos);
}
