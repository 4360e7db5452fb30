#include <gtest/gtest.h>

#include <fstream>

#include "content/Settings.h"
#include "engine/app/Settings.h"
#include "support/Headless.h"

namespace {

struct SettingsTest : ::testing::Test {
    void TearDown() override { eng::Settings::Clear(); }
    std::string Write(const std::string& body) {
        const auto p = dir.path() / "config.json";
        std::ofstream(p) << body;
        return p.string();
    }
    testing_support::TempDir dir;
};

TEST_F(SettingsTest, DefaultsThenConfigThenCommandLine) {
    std::string error;
    ASSERT_TRUE(content::LoadSettings(Write(R"({"privacy_policy_url": "https://a.example/p", "x": 2})"),
                                      {"publisher_ready_delay=1.5"}, &error))
        << error;
    EXPECT_EQ(eng::Settings::GetString("privacy_policy_url"), "https://a.example/p");
    EXPECT_FLOAT_EQ(eng::Settings::GetFloat("publisher_ready_delay", 0), 1.5f);
    EXPECT_EQ(eng::Settings::GetInt("x", 0), 2);
}

TEST_F(SettingsTest, BadInputIsRefusedWithAMessageNamingIt) {
    struct Case {
        std::string config;
        std::vector<std::string> overrides;
        std::string mentions;
    };
    const std::vector<Case> cases{
        {"{not json", {}, "not valid JSON"},
        {R"({"a": [1, 2]})", {}, "'a'"},
        {"", {"no-equals-sign"}, "KEY=VALUE"},
        {"", {"publisher_ready_delay=soon"}, "publisher_ready_delay"},
        {"/nonexistent/crushline.json", {}, "cannot be read"},
    };
    for (const auto& c : cases) {
        eng::Settings::Clear();
        std::string error;
        const std::string file = c.config.empty() || c.config[0] == '/' ? c.config : Write(c.config);
        EXPECT_FALSE(content::LoadSettings(file, c.overrides, &error)) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
