// The game's icon for desktops and launchers: the crusher coming down on a crate
// on the belt, on a rounded tile of warm sky.
#pragma once

#include <filesystem>

namespace atlasgen {

constexpr int kAppIconSize = 256;

// Draws the icon and writes it as a PNG (throws std::runtime_error naming the
// file on a write failure).
void WriteAppIcon(const std::filesystem::path& path);

}  // namespace atlasgen
