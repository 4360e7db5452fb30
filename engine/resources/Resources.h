// Where the game's assets live. The asset generators write build/assets/ at
// build time (sounds/, ui/, ...); the game finds that folder next to its binary.
// CRUSHLINE_ASSETS in the environment, or SetAssetRoot, points elsewhere (an
// installed game, a test's own folder).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class Resources {
public:
    // The folder assets are looked up in.
    static std::filesystem::path AssetRoot();
    static void SetAssetRoot(const std::filesystem::path& root);
    // AssetRoot() / relative, when that file exists. Names with ".." or an
    // absolute path are refused: asset names come from data files.
    static std::optional<std::filesystem::path> Find(const std::string& relative);
};

}  // namespace eng
