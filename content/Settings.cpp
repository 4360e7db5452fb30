#include "content/Settings.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Settings.h"
#include "engine/resources/Resources.h"

namespace content {

std::string DataDir() {
    if (const char* env = std::getenv("CRUSHLINE_DATA"); env && *env) return env;
    // An installed game reads the data installed with it; a build, its sources'.
    if (const std::filesystem::path installed = eng::Resources::InstalledDir(); !installed.empty())
        return (installed / "data").string();
    return (std::filesystem::path(CRUSHLINE_CONTENT_DIR) / "data").string();
}

bool LoadSettings(const std::string& configFile, const std::vector<std::string>& overrides, std::string* error) {
    if (!eng::Settings::LoadFile(std::filesystem::path(DataDir()) / "settings.json", error)) return false;
    if (!configFile.empty() && !eng::Settings::LoadFile(configFile, error)) return false;
    for (const auto& kv : overrides) {
        if (!eng::Settings::SetFromArgument(kv, error)) return false;
    }
    if (!eng::Settings::ValidateNumbers({"publisher_ready_delay"}, error)) return false;
    // The clock offsets of the daily and login gifts: whole numbers within a
    // century, so that a moved clock still writes four-digit years.
    struct Offset {
        const char* key;
        long long limit;
    };
    for (const Offset& o : {Offset{"daily_bonus_add_hours", 876000}, Offset{"login_bonus_add_days", 36500}}) {
        if (!eng::Settings::Has(o.key)) continue;
        const std::string v = eng::Settings::GetString(o.key);
        char* end = nullptr;
        errno = 0;
        const long long n = std::strtoll(v.c_str(), &end, 10);
        if (v.empty() || *end != '\0' || errno == ERANGE || n < -o.limit || n > o.limit) {
            if (error)
                *error = std::string("setting '") + o.key + "' must be a whole number from " + std::to_string(-o.limit) +
                         " to " + std::to_string(o.limit) + ", got '" + v + "'";
            return false;
        }
    }
    return true;
}

}  // namespace content
