#include "engine/resources/Resources.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace eng {

namespace {
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> root;
    return root;
}

std::filesystem::path DefaultRoot() {
    if (const char* env = std::getenv("CRUSHLINE_ASSETS"); env && *env) return env;
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path p = std::filesystem::path(base) / "assets";
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) return p;
    }
#ifdef CRUSHLINE_ASSET_DIR
    return CRUSHLINE_ASSET_DIR;
#else
    return "assets";
#endif
}
}  // namespace

std::filesystem::path Resources::AssetRoot() {
    if (!Override()) Override() = DefaultRoot();
    return *Override();
}

void Resources::SetAssetRoot(const std::filesystem::path& root) { Override() = root; }

std::optional<std::filesystem::path> Resources::Find(const std::string& relative) {
    const std::filesystem::path rel(relative);
    if (relative.empty() || rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel) {
        if (part == "..") return std::nullopt;
    }
    std::filesystem::path p = AssetRoot() / rel;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
    return p;
}

}  // namespace eng
