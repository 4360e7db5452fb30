// The car-wash shop as shipped, and what a broken carwash.json says.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/Settings.h"
#include "content/carwash/ShopDataFile.h"
#include "support/Headless.h"

using namespace content::carwash;

namespace {

std::filesystem::path Shipped() { return std::filesystem::path(content::DataDir()) / "carwash.json"; }

TEST(ShopData, TheShippedShopHasThreeLanesOfThreeWashersAndTheDesignedPrices) {
    ShopLayout s;
    std::string error;
    // Fatal, because the checks below read entries that only a successful load fills in.
    ASSERT_TRUE(ReadShopFile(Shipped(), &s, &error)) << error;
    EXPECT_LT(s.lanes[0], s.lanes[1]);
    // Along the route each washer must end before the next begins, and the last must end before
    // the cash point.
    EXPECT_LT(s.washers[0].to, s.washers[1].from);
    EXPECT_LT(s.washers[2].to, s.cash);
    // Room for every customer a day brings, and the goods customers besides.
    EXPECT_GE(s.spots.size(), 11u + s.goods.queue.size());
    // The extra parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(s.prices.goodsShelfPrice, (std::array<int, 4>{0, 1000, 3000, 5000}));
    EXPECT_EQ(s.prices.washCompletePrice, 100);
    EXPECT_EQ(s.prices.washSpeedPrice[0], (game::MetaPriceRow{100, 0}));
    EXPECT_EQ(s.prices.employmentPrice[3], (game::MetaPriceRow{50000, 50000}));
    // 1.4 has no exact binary form, so the comparison allows a few units in the last place.
    EXPECT_FLOAT_EQ(s.prices.washCarQuality[2], 1.4f);
}

TEST(ShopData, ABrokenFileNamesTheFileTheSectionAndTheField) {
    testing_support::TempDir dir;
    const nlohmann::json good = nlohmann::json::parse(std::ifstream(Shipped()));
    // A case may need a second edit to reach the check it is about. "spots" and "room" also empty
    // the seats, because a seat names its spot by number and could be left pointing at one that is
    // gone. Many messages are cut short before their end, so that only the file, the section, the
    // field and the first words are fixed.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* message;
    } cases[] = {
        {"missing", [](auto& j) { j.erase("prices"); }, "carwash.json: prices: missing"},
        {"typo", [](auto& j) { j["camera"]["zoom"] = 2; }, "carwash.json: camera: zoom: unknown field"},
        {"range", [](auto& j) { j["camera"]["pitch"] = 90; }, "carwash.json: camera: pitch: must be 20 to 85, got 90"},
        {"lanes", [](auto& j) { j["route"]["lanes"] = {0.0, 1.0, 5.8}; }, "carwash.json: route: lanes[1]: lanes must run"},
        {"washer", [](auto& j) { j["route"]["washers"][1]["to"] = -1.0; },
         "carwash.json: route: washers[1]: to: a washer must hold a whole car"},
        {"gap", [](auto& j) { j["route"]["washers"][1]["from"] = -5.0; },
         "carwash.json: route: washers[1]: from: must leave a car's length"},
        {"cash", [](auto& j) { j["route"]["cash"] = 11.0; }, "carwash.json: route: cash: must leave a car's length"},
        {"outside", [](auto& j) { j["buttons"][2] = {30.0, 0.0}; }, "carwash.json: buttons[2]: must lie on the floor"},
        {"spots", [](auto& j) { j["customers"]["spots"] = nlohmann::json::array({{0, 0}}); j["customers"]["seats"] = nlohmann::json::array(); },
         "carwash.json: customers: spots: must list 11 to 64 entries"},
        {"room", [](auto& j) { j["customers"]["spots"].erase(0); j["customers"]["seats"] = nlohmann::json::array(); },
         "carwash.json: customers: spots: must number at least 11 more than the goods register's line has places"},
        {"capacity", [](auto& j) { j["goods"]["capacity"] = 5; }, "carwash.json: goods: capacity: must be 1 to 4, got 5"},
        {"stock", [](auto& j) { j["goods"]["stocks"][3]["zone"] = {-40.0, 0.0}; },
         "carwash.json: goods: stocks[3]: zone: must lie on the floor"},
        {"seat", [](auto& j) { j["customers"]["seats"][1]["spot"] = 2; }, "carwash.json: customers: seats[1]: spot: is a seat already"},
        {"table", [](auto& j) { j["prices"]["washQuality"].erase(0); }, "carwash.json: prices: washQuality: must list exactly 5"},
        {"price", [](auto& j) { j["prices"]["numberOfCars"][2] = {-1, 5}; },
         "carwash.json: prices: numberOfCars[2] meta points: must be 0 to"},
        {"colour", [](auto& j) { j["cars"]["colors"][0] = "blue"; }, "carwash.json: cars: colors[0]: must be a colour"},
    };
    for (const Case& c : cases) {
        // Working on a copy keeps one case's damage out of the next.
        nlohmann::json doc = good;
        c.edit(doc);
        const auto path = dir.path() / "carwash.json";
        // The temporary stream closes at the end of this statement, so the reader below finds the
        // complete file.
        std::ofstream(path) << doc.dump();
        ShopLayout s;
        std::string error;
        EXPECT_FALSE(ReadShopFile(path, &s, &error)) << c.what;
        // Position 0 means that the message begins with the expected text; what follows it is
        // free.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.what << ": " << error;
    }
}

// Two refusals in one folder: first a bad shop file with no extra arguments, then a good file with
// a bad start screen. The order matters, as the second run needs the shipped file put back.
TEST(ShopData, TheGameRefusesABadShopFileOrStartScreenWithAMessageAndAnExitCode) {
    testing_support::TempDir dir;
    for (const auto& f : std::filesystem::directory_iterator(content::DataDir()))
        std::filesystem::copy_file(f.path(), dir.path() / f.path().filename());
    // Parses well but has no sections, so the refusal must come from the first one found missing,
    // the camera.
    std::ofstream(dir.path() / "carwash.json", std::ios::trunc) << "{\"heading\": -45}";
    // Runs the program for one frame with extra arguments, and returns its exit code with
    // everything it printed, errors included.
    auto run = [&](const std::string& args) {
        const std::string cmd = "CRUSHLINE_DATA=" + dir.path().string() + " " CRUSHLINE_BINARY " --headless --frames 1 " + args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        std::string out;
        char buf[512];
        while (p && fgets(buf, sizeof buf, p)) out += buf;
        // If the program could not be started, the status is -1, whose exit code part reads as
        // 255. The checks for 2 then fail in the ordinary way. On success pclose waits for the
        // program to end.
        const int status = p ? pclose(p) : -1;
        return std::make_pair(WEXITSTATUS(status), out);
    };
    auto [code, out] = run("");
    // Stricter than non-zero: 2 is the code for refused data and settings, so a shell that cannot
    // find the program, which gives 127, does not pass.
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("crushline: data: carwash.json: camera: missing"), std::string::npos) << out;
    // Without the overwrite option the copy would fail, because the broken file is still there.
    // With the shipped file back, the start screen is the only thing left to refuse.
    std::filesystem::copy_file(Shipped(), dir.path() / "carwash.json", std::filesystem::copy_options::overwrite_existing);
    // tie assigns to the two names bound above, so the checks below see the second run's results.
    std::tie(code, out) = run("--set start_screen=shop");
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("start_screen: must be title or carwash, got 'shop'"), std::string::npos) << out;
}

}  // namespace
