#include "content/Settings.h"

#include <cstdlib>
#include <filesystem>

#include "engine/app/Settings.h"
#include "engine/resources/Resources.h"

namespace content {

std::string DataDir() {
    if (const char* env = std::getenv("CRUSHLINE_DATA"); env && *env) return env;
    // An installed game reads the data installed with it; a build, its sources'.
    if (const std::filesystem::path installed = eng::Resources::InstalledDir(); !installed.empty())
        return (installed / "data").string();
    return std::string(CRUSHLINE_CONTENT_DIR) + "/data";
}

bool LoadSettings(const std::string& configFile, const std::vector<std::string>& overrides, std::string* error) {
    if (!eng::Settings::LoadFile(std::filesystem::path(DataDir()) / "settings.json", error)) return false;
    if (!configFile.empty() && !eng::Settings::LoadFile(configFile, error)) return false;
    for (const auto& kv : overrides) {
        if (!eng::Settings::SetFromArgument(kv, error)) return false;
    }
    return eng::Settings::ValidateNumbers({"publisher_ready_delay"}, error);
}

}  // namespace content
