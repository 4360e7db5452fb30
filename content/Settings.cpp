#include "content/Settings.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/app/Settings.h"
#include "engine/resources/Resources.h"

namespace content {

namespace {

enum class Kind { Text, WebAddress, Number, WholeNumber, Flag };

struct Rule {
    const char* key;
    Kind kind;
    double min = 0, max = 0;
};

// What each setting the game reads may hold. A setting of the defaults file
// without a rule here may hold any text.
constexpr Rule kRules[] = {
    {"privacy_policy_url", Kind::WebAddress},
    // Seconds; a start-up that waits longer than this is a stuck loading screen.
    {"publisher_ready_delay", Kind::Number, 0, 10},
    {"fixed_stages", Kind::Flag},
    // The clock offsets of the daily and login gifts: within a century, so that
    // a moved clock still writes four-digit years.
    {"daily_bonus_add_hours", Kind::WholeNumber, -876000, 876000},
    {"login_bonus_add_days", Kind::WholeNumber, -36500, 36500},
};

std::optional<double> Number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        size_t used = 0;
        const double v = std::stod(text, &used);
        if (used == text.size() && std::isfinite(v)) return v;
    } catch (...) {
    }
    return std::nullopt;
}

// http or https, a host, and nothing a browser or a shell would read as more.
bool IsWebAddress(const std::string& text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t start = 0;
    if (lower.rfind("https://", 0) == 0) start = 8;
    else if (lower.rfind("http://", 0) == 0) start = 7;
    else return false;
    for (char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f' || c == '"' || c == '\\') return false;
    const size_t hostEnd = text.find_first_of("/?#", start);
    return (hostEnd == std::string::npos ? text.size() : hostEnd) > start;
}

std::string Check(const Rule& rule, const std::string& value) {
    const std::string named = std::string("setting '") + rule.key + "' ";
    switch (rule.kind) {
        case Kind::Text: return {};
        case Kind::WebAddress:
            return IsWebAddress(value) ? std::string() : named + "must be an http or https address, got '" + value + "'";
        case Kind::Flag:
            return value == "true" || value == "false" || value == "1" || value == "0"
                       ? std::string()
                       : named + "must be true or false, got '" + value + "'";
        case Kind::Number:
        case Kind::WholeNumber: {
            const bool whole = rule.kind == Kind::WholeNumber;
            const auto v = Number(value);
            if (!v || (whole && *v != std::floor(*v)))
                return named + (whole ? "must be a whole number" : "must be a number") + ", got '" + value + "'";
            if (*v < rule.min || *v > rule.max) {
                char range[64];
                std::snprintf(range, sizeof range, "%g to %g", rule.min, rule.max);
                return named + "must be " + range + ", got '" + value + "'";
            }
            return {};
        }
    }
    return {};
}

std::string KnownList(const std::set<std::string>& known) {
    std::string out;
    for (const auto& k : known) out += (out.empty() ? "" : ", ") + k;
    return out;
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

std::string DataDir() {
    if (const char* env = std::getenv("CRUSHLINE_DATA"); env && *env) return env;
    // An installed game reads the data installed with it; a build, its sources'.
    if (const std::filesystem::path installed = eng::Resources::InstalledDir(); !installed.empty())
        return (installed / "data").string();
    return (std::filesystem::path(CRUSHLINE_CONTENT_DIR) / "data").string();
}

bool LoadSettings(const std::string& configFile, const std::vector<std::string>& overrides, std::string* error) {
    eng::Settings::Clear();
    if (!eng::Settings::LoadFile(std::filesystem::path(DataDir()) / "settings.json", error)) return false;
    // The defaults file names every setting there is; anything else is a typo.
    const std::vector<std::string> keys = eng::Settings::Keys();
    const std::set<std::string> known(keys.begin(), keys.end());
    if (!configFile.empty()) {
        if (!eng::Settings::LoadFile(configFile, error)) return false;
        for (const std::string& key : eng::Settings::Keys())
            if (!known.count(key))
                return Fail(error, configFile + ": unknown setting '" + key + "' (known: " + KnownList(known) + ")");
    }
    for (const auto& kv : overrides) {
        const std::string key = kv.substr(0, kv.find('='));
        if (kv.find('=') != std::string::npos && !key.empty() && !known.count(key))
            return Fail(error, "--set: unknown setting '" + key + "' (known: " + KnownList(known) + ")");
        if (!eng::Settings::SetFromArgument(kv, error)) return false;
    }
    for (const Rule& rule : kRules) {
        if (!eng::Settings::Has(rule.key)) continue;
        const std::string why = Check(rule, eng::Settings::GetString(rule.key));
        if (!why.empty()) return Fail(error, why);
    }
    return true;
}

}  // namespace content
