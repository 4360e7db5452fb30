/*
 * Loads game settings from a JSON config file and KEY=VALUE overrides, and checks which source
 * wins and which input is refused. content::LoadSettings fills the static eng::Settings store,
 * which the first test then reads back by key. Because that store outlives a test, the fixture
 * clears it after each one, and the table of bad input clears it before each case.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "content/Settings.h"
#include "engine/app/Settings.h"
#include "support/Headless.h"

namespace {

struct SettingsTest : ::testing::Test {
    void TearDown() override { eng::Settings::Clear(); }
    // The temporary stream closes at the end of its statement, so the file is complete before its
    // path is returned. Each call overwrites the same config.json.
    std::string Write(const std::string& body) {
        const auto p = dir.path() / "config.json";
        std::ofstream(p) << body;
        return p.string();
    }
    testing_support::TempDir dir;
};

// `fixed_stages` is false in the file and 1 on the command line, and must end up true. The delay
// comes from the override alone; the fallback of 0 would show if it were lost.
TEST_F(SettingsTest, DefaultsThenConfigThenCommandLine) {
    std::string error;
    ASSERT_TRUE(content::LoadSettings(Write(R"({"privacy_policy_url": "https://a.example/p", "fixed_stages": false})"),
                                      {"publisher_ready_delay=1.5", "fixed_stages=1"}, &error))
        << error;
    EXPECT_EQ(eng::Settings::GetString("privacy_policy_url"), "https://a.example/p");
    EXPECT_FLOAT_EQ(eng::Settings::GetFloat("publisher_ready_delay", 0), 1.5f);
    EXPECT_TRUE(eng::Settings::GetBool("fixed_stages", false));
}

TEST_F(SettingsTest, BadInputIsRefusedWithAMessageNamingIt) {
    struct Case {
        std::string config;
        std::vector<std::string> overrides;
        std::string mentions;
    };
    // An empty config means overrides alone. 1e400 is beyond the range of a double and nan
    // compares false with both limits, so each needs refusing apart from plain out-of-range
    // numbers such as -1 and 86400.
    const std::vector<Case> cases{
        {"{not json", {}, "not valid JSON"},
        {R"({"a": [1, 2]})", {}, "'a'"},
        {"", {"no-equals-sign"}, "KEY=VALUE"},
        {"", {"publisher_ready_delay=soon"}, "publisher_ready_delay"},
        {"/nonexistent/crushline.json", {}, "cannot be read"},
        // Every setting the game reads is range-checked at start.
        {"", {"publisher_ready_delay=1e400"}, "publisher_ready_delay"},
        {"", {"publisher_ready_delay=nan"}, "publisher_ready_delay"},
        {"", {"publisher_ready_delay=-1"}, "0 to 10"},
        {"", {"publisher_ready_delay=86400"}, "0 to 10"},
        {"", {"fixed_stages=maybe"}, "true or false"},
        {"", {"privacy_policy_url=file:///etc/passwd"}, "http or https"},
        {"", {"privacy_policy_url=javascript:alert(1)"}, "http or https"},
        {"", {"privacy_policy_url=https://"}, "http or https"},
        {"", {"privacy_policy_url=https://a.example/x y"}, "http or https"},
        {R"({"privacy_policy_url": "ftp://a.example/"})", {}, "http or https"},
        // A key the game has no setting for is a typo, on the command line or in a file.
        {"", {"publisher_ready_dely=1"}, "unknown setting 'publisher_ready_dely'"},
        {R"({"fixed_stage": true})", {}, "unknown setting 'fixed_stage'"},
    };
    for (const auto& c : cases) {
        eng::Settings::Clear();
        std::string error;
        // An empty string or one starting with '/' is passed on as the path itself, which lets a
        // case name a file that does not exist; other text is written out as the file's contents.
        const std::string file = c.config.empty() || c.config[0] == '/' ? c.config : Write(c.config);
        EXPECT_FALSE(content::LoadSettings(file, c.overrides, &error)) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
