// The catalogue data files: what ships loads and keeps the numbers the bonuses
// and the shop rely on; a broken file is refused with its file, entry and field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>

#include "content/Settings.h"
#include "content/stage/CatalogueData.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"
#include "support/Headless.h"

using content::stage::CatalogueData;
using content::stage::LoadCatalogueData;
using Category = game::CrusherListManager::Category;
using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A missing or malformed file makes json::parse throw, which fails the calling test.
json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// Truncates so that a copied file is replaced whole, and writes in binary so that raw bytes, such
// as the invalid \xff in one case, arrive unchanged.
void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Pins the numbering: 0 is free, 1 to 12 are normal or rewarded-video, 13 to 16 daily, 17 the
// clear-percent bonus and 18 to 37 bosses. Moving a crusher within the data file can therefore
// break this test even when the file still loads.
TEST(CatalogueDataTest, ShippedDataKeepsTheFixedNumbers) {
    CatalogueData d;
    std::string error;
    ASSERT_TRUE(LoadCatalogueData(content::DataDir(), &d, &error)) << error;

    // An ASSERT, because the fixed indices read below, up to 17, need the full list.
    ASSERT_EQ(d.crushers.size(), 38u);
    for (size_t n = 0; n < d.crushers.size(); ++n) {
        const Category c = d.crushers[n].category;
        if (n >= 1 && n <= 12) { EXPECT_TRUE(c == Category::NORMAL || c == Category::REWARDED_VIDEO) << n; }
        if (n >= 13 && n <= 16) { EXPECT_EQ(c, Category::DAILY_BONUS) << n; }
        if (n >= 18) { EXPECT_EQ(c, Category::BOSS) << n; }
        // Strictly rising, so no two crushers share a price. With crusher 0 at price 0, each later
        // one costs something.
        if (n > 0) { EXPECT_GT(d.crushers[n].price, d.crushers[n - 1].price) << "prices rise with the number: " << n; }
    }
    EXPECT_EQ(d.crushers[0].price, 0);
    EXPECT_EQ(d.crushers[17].category, Category::CLEAR_PERCENT_BONUS);
    int video = 0;
    // The comparison adds 0 or 1, which counts the rewarded-video crushers among 1 to 12; the loop
    // above would also accept none at all.
    for (int n = 1; n <= 12; ++n) video += d.crushers[n].category == Category::REWARDED_VIDEO;
    EXPECT_GT(video, 0);
    ASSERT_EQ(d.crusherOrder.size(), 1u);
    // The -1 is accepted here in the first order entry of the crushers. The broken-file cases
    // below show that an added second entry must name 0 to 37, and that the backgrounds refuse -1
    // even in their first entry.
    EXPECT_EQ(d.crusherOrder[0].orderNo, -1);
    EXPECT_EQ(d.crusherOrder[0].insertNo, (std::vector<int>{0, 1}));

    ASSERT_EQ(d.backgrounds.size(), 10u);
    for (size_t n = 0; n < d.backgrounds.size(); ++n) {
        // Backgrounds 5 to 9 are the daily ones: five, as many as the BG places 0 to 4 that a gift
        // row may name.
        EXPECT_EQ(d.backgrounds[n].isDailyBonus, n >= 5 && n <= 9) << n;
        // Sprite names follow the index, so background 3 must use bg_preview_3 and bg_icon_3;
        // reordering the backgrounds means renaming these too.
        EXPECT_EQ(d.backgrounds[n].previewSprite, "bg_preview_" + std::to_string(n));
        EXPECT_EQ(d.backgrounds[n].iconSprite, "bg_icon_" + std::to_string(n));
        if (n > 0) { EXPECT_GT(d.backgrounds[n].price, d.backgrounds[n - 1].price) << n; }
    }
    EXPECT_EQ(d.backgrounds[0].price, 0);
    EXPECT_FALSE(d.bossBackdrops.empty());
}

// Checks both directions: each character in customFont has a glyph in the default font, and each
// printable ASCII character is in customFont.
TEST(CatalogueDataTest, EveryListedCharacterIsDrawnByTheLabelFont) {
    CatalogueData d;
    std::string error;
    ASSERT_TRUE(LoadCatalogueData(content::DataDir(), &d, &error)) << error;
    auto font = eng::Font::Default();
    ASSERT_TRUE(font);
    const std::u32string chars = eng::DecodeUtf8(d.customFont);
    EXPECT_GT(chars.size(), 95u);  // at least the printable ASCII
    for (char32_t c : chars) EXPECT_TRUE(font->HasCharacter(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
    // 0x20 to 0x7E, 95 characters. Searching the UTF-8 bytes is enough, since an ASCII byte value
    // cannot occur inside a multi-byte sequence.
    for (int c = 0x20; c < 0x7F; ++c) EXPECT_NE(d.customFont.find(static_cast<char>(c)), std::string::npos) << c;
}

// A copy of the shipped files, one of them broken by `edit`.
struct Broken {
    // The one file that gets the fault; the other two stay as shipped.
    const char* file;
    std::function<void(json&)> edit;  // null: the file is written as `raw`
    // Used when `edit` is null, which is how text that cannot be parsed, and so cannot come from
    // an edited json value, gets into a file.
    const char* raw;
    std::vector<std::string> expect;  // all found in the message
};

// Each case puts one fault into otherwise good files, so the message has to come from that fault.
// Entries are named by their zero-based index and their name; the name is left out where the entry
// is not an object and so has none, as with the text "glove" at crushers[8].
TEST(CatalogueDataTest, BrokenFilesNameFileEntryAndField) {
    // The cases pick shipped entries by index and expect their shipped names. Renaming crusher 3,
    // "Grey anvil", or moving it in the data file means changing the expected text here as well.
    // The count matters too: erasing index 37 removes the last of 38 entries and leaves the 37
    // that the message reports.
    const Broken cases[] = {
        {"crushers.json", [](json& j) { j["crushers"][3].erase("price"); }, nullptr,
         {"crushers.json: crushers[3] \"Grey anvil\": price: missing"}},
        {"crushers.json", [](json& j) { j["crushers"][5]["price"] = "cheap"; }, nullptr,
         {"crushers.json: crushers[5] \"Blue stamp\": price: must be a whole number, got \"cheap\""}},
        {"crushers.json", [](json& j) { j["crushers"][5]["price"] = -5; }, nullptr,
         {"crushers[5] \"Blue stamp\": price: must be 0 to 10000000, got -5"}},
        {"crushers.json", [](json& j) { j["crushers"].erase(37); }, nullptr,
         {"crushers.json: crushers: must list at least 38 entries, got 37"}},
        {"crushers.json", [](json& j) { j["crushers"][2]["category"] = "LEGENDARY"; }, nullptr,
         {"crushers[2] \"Iron weight\": category: must be one of NORMAL, DAILY_BONUS", "got \"LEGENDARY\""}},
        {"crushers.json", [](json& j) { j["crushers"][14]["category"] = "NORMAL"; }, nullptr,
         {"crushers[14] \"Mint mallet\": category: crusher 14 is a daily-bonus crusher and must be DAILY_BONUS, not NORMAL"}},
        {"crushers.json", [](json& j) { j["crushers"][20]["category"] = "NORMAL"; }, nullptr,
         {"crushers[20] \"Emerald weight\": category: crusher 20 is a boss crusher"}},
        {"crushers.json", [](json& j) { j["crushers"][0]["price"] = 100; }, nullptr,
         {"crushers[0] \"Steel press\": price: crusher 0 is everyone's first crusher and must be free"}},
        {"crushers.json", [](json& j) { j["crushers"][7]["effect"].erase("count"); }, nullptr,
         {"crushers[7] \"Stomping boot\": effect: count: missing"}},
        {"crushers.json", [](json& j) { j["crushers"][1]["body"] = "red"; }, nullptr,
         {"crushers[1] \"Red mallet\": body: must be a colour \"#RRGGBB\", got \"red\""}},
        {"crushers.json", [](json& j) { j["crushers"][9]["restPose"]["pos"] = {0, 1}; }, nullptr,
         {"crushers[9] \"Riveted block\": restPose: pos: must be [x, y, z]"}},
        {"crushers.json", [](json& j) { j["crushers"][4]["prize"] = 5; }, nullptr,
         {"crushers[4] \"Road roller\": prize: unknown field"}},
        {"crushers.json", [](json& j) { j["crushers"][6]["kind"] = 3; }, nullptr,
         {"crushers[6] \"Spiked ball\": kind: must be one of press, mallet", "got 3"}},
        {"crushers.json", [](json& j) { j["crushers"][8] = "glove"; }, nullptr,
         {"crushers.json: crushers[8]: must be an object, got \"glove\""}},
        {"crushers.json", [](json& j) { j["order"][0]["insertNo"] = {0, 0}; }, nullptr,
         {"crushers.json: order[0]: insertNo[1]: number 0 is already placed"}},
        {"crushers.json", [](json& j) { j["order"].push_back({{"orderNo", 40}, {"insertNo", {2}}}); }, nullptr,
         {"crushers.json: order[1]: orderNo: must be 0 to 37, got 40"}},
        {"crushers.json", nullptr, "{\"crushers\": [", {"crushers.json: not valid JSON"}},
        {"backgrounds.json", [](json& j) { j["backgrounds"][6]["isDailyBonus"] = false; }, nullptr,
         {"backgrounds.json: backgrounds[6] \"Yellow checker\": isDailyBonus: background 6 is a daily-bonus background"}},
        {"backgrounds.json", [](json& j) { j["backgrounds"][2]["previewSprite"] = "bg_preview_99"; }, nullptr,
         {"backgrounds[2] \"Flower meadow\": previewSprite: no picture named \"bg_preview_99\""}},
        {"backgrounds.json", [](json& j) { j["backgrounds"][1]["isRewardedVideo"] = "no"; }, nullptr,
         {"backgrounds[1] \"Sunset hills\": isRewardedVideo: must be true or false"}},
        {"backgrounds.json", [](json& j) { j["backgrounds"][3]["look"] = "jungle"; }, nullptr,
         {"backgrounds[3] \"Starry night\": look: must be one of sky"}},
        {"backgrounds.json", [](json& j) { j["boss"] = json::array(); }, nullptr,
         {"backgrounds.json: boss: must list at least 1 entry, got 0"}},
        {"backgrounds.json", [](json& j) { j["order"] = {{{"orderNo", -1}, {"insertNo", {3}}}}; }, nullptr,
         {"backgrounds.json: order[0]: orderNo: must be 0 to 9, got -1"}},
        {"backgrounds.json", [](json& j) { j["backgrounds"][0]["sky"] = "#12345G"; }, nullptr,
         {"backgrounds[0] \"Blue sky\": sky: must be a colour"}},
        {"characters.json", [](json& j) { j["customFont"] = 5; }, nullptr,
         {"characters.json: customFont: must be a text, got 5"}},
        {"characters.json", nullptr, "{\"customFont\": \"ab\xff\"}", {"characters.json: not valid JSON"}},
        {"characters.json", [](json& j) { j.erase("customFont"); }, nullptr, {"characters.json: customFont: missing"}},
    };
    for (const Broken& c : cases) {
        // A new folder for each case keeps one fault from carrying over into the next.
        testing_support::TempDir dir;
        for (const char* f : {"crushers.json", "backgrounds.json", "characters.json"})
            fs::copy_file(fs::path(content::DataDir()) / f, dir.path() / f);
        // A std::function made from nullptr is empty and tests false, which selects the raw text.
        if (c.edit) {
            json j = ReadJson(dir.path() / c.file);
            // The edit works on the parsed value, so the file stays valid JSON and the loader gets
            // past parsing to its checks of fields.
            c.edit(j);
            WriteText(dir.path() / c.file, j.dump(2));
        } else {
            WriteText(dir.path() / c.file, c.raw);
        }
        CatalogueData d;
        std::string error;
        // The first expected text labels a failure, so a case needs at least one entry in
        // `expect`.
        EXPECT_FALSE(LoadCatalogueData(dir.path(), &d, &error)) << c.expect[0];
        // The fragments may stand anywhere in the message. Splitting one in two leaves the middle
        // free: the category case checks the start of the list of choices and the refused value,
        // not the whole list.
        for (const std::string& e : c.expect) EXPECT_NE(error.find(e), std::string::npos) << "want: " << e << "\n got: " << error;
        // This holds for faults in backgrounds.json and characters.json as well: the crushers must
        // stay empty even when their own file was good.
        EXPECT_TRUE(d.crushers.empty()) << "nothing half-loaded is handed out";
    }

    // A missing file says which and where.
    testing_support::TempDir empty;
    CatalogueData d;
    std::string error;
    EXPECT_FALSE(LoadCatalogueData(empty.path(), &d, &error));
    EXPECT_NE(error.find("crushers.json: cannot be read"), std::string::npos) << error;
}

// Runs the real binary on a broken data folder, to show that the loader's refusal reaches the exit
// code and stderr instead of letting the game start with partial data.
TEST(CatalogueDataTest, TheGameStopsOnBrokenData) {
    testing_support::TempDir data, save;
    // settings.json comes along here, unlike in the test above, because the whole game reads this
    // folder and not just the catalogue loader.
    for (const char* f : {"settings.json", "crushers.json", "backgrounds.json", "characters.json"})
        fs::copy_file(fs::path(content::DataDir()) / f, data.path() / f);
    json j = ReadJson(data.path() / "crushers.json");
    // BOSS is a valid category name, but crusher 13 lies in the daily range 13 to 16, so the entry
    // is refused for its number and not for an unknown word.
    j["crushers"][13]["category"] = "BOSS";
    WriteText(data.path() / "crushers.json", j.dump());

    // stderr goes to the save folder, which leaves the data folder with nothing but the data
    // files.
    const std::string err = (save.path() / "stderr.txt").string();
    // CRUSHLINE_BINARY has to expand to a string literal, as it is joined with the literals on
    // both sides. The single quotes keep a path with spaces in one piece, and --frames 5 bounds
    // the run if the game starts after all.
    const std::string cmd = "env CRUSHLINE_DATA='" + data.path().string() + "' '" CRUSHLINE_BINARY "' --headless --frames 5 --data-dir '" +
                            save.path().string() + "' >/dev/null 2>'" + err + "'";
    const int status = std::system(cmd.c_str());
    // WEXITSTATUS has a meaning only when WIFEXITED is true, hence the ASSERT before it is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    // The text ends at the field name, so the reason may be reworded, but the program's own prefix
    // in front of the loader's message is part of the check.
    EXPECT_NE(text.str().find("crushline: data: crushers.json: crushers[13] \"Pink stamp\": category:"), std::string::npos)
        << text.str();
}

}  // namespace
